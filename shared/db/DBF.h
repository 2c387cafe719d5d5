// The table layer over the main database (CDBF): every statement the system
// runs against the main database goes through one of its operations. This
// header holds the object itself, the connection test, the shared
// transaction and the structure-version check; the statements of the
// system's tables are declared with their record families.
//
// Member order is shared by every deliverable: the plug-ins run their own
// build of this class on the main program's object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Text.h"
#include <vector>

#include "shared/db/Database.h"
#include "shared/model/Forward.h"

class CZasobZadania;  // plugins/common
class CDodatkowyZasobZadania;  // plugins/caption

// The upgrade callback of the version check: (user data, code, structure
// version) to an upgrade result.
using TUpgradeCallback = int32_t (*)(void* userData, int32_t code, int32_t structureVersion);

class CDBF {
 public:
  // The structure version this program requires.
  static constexpr int32_t kRequiredStructureVersion = 10;

  // Opens the connection at once; its error passes to the caller.
  CDBF(const UnicodeString& userName, const UnicodeString& password, bool shareDeny,
       const UnicodeString& applicationCode, int32_t programVersion);
  ~CDBF();
  CDBF(const CDBF&) = delete;
  CDBF& operator=(const CDBF&) = delete;

  bool IsConnected() const;

  // The shared transaction. BeginTransaction rolls back one that is still
  // open and returns the connection's nesting level; Commit and Rollback do
  // nothing when none is open.
  int BeginTransaction();
  bool InTransaction() const;
  void CommitTransaction();
  void RollbackTransaction();

  // 1 for an empty application code, 0 accepted, -1 refused; raises
  // EConnectionNotOpen when not connected.
  int32_t CheckDatabaseVersion(TUpgradeCallback upgrade, void* userData);

  // Patients and examinations.
  std::unique_ptr<THmPacjenci> LoadPatients();
  void InsertPatient(CPacjent* patient, bool readBackId, bool ownTransaction);
  void UpdatePatient(CPacjent* patient);
  void DeletePatient(int32_t idPacjenta);
  std::unique_ptr<THmBadania> LoadExaminations();
  // Works on the workgroup's memberships with bound names.
  void AddUserToGroup(const UnicodeString& userName, const UnicodeString& groupName, bool ownTransaction);

  // Words and media items. Filters: 1 the condition holds, 0 it does not,
  // any other value every row.
  std::unique_ptr<THmSlowa> LoadWordRecords(int32_t available, int32_t predefined);
  void InsertWord(CSlowo* word, bool readBackId, bool ownTransaction);
  void UpdateWord(CSlowo* word, bool ownTransaction);
  void DeleteWord(int32_t idSlowa, bool ownTransaction);
  std::unique_ptr<THmMultimedia> LoadMultimediaRecords(int32_t available, int32_t predefined);
  void InsertMultimedia(CMultimedia* item, bool readBackId, bool ownTransaction);
  void DeleteMultimedia(int32_t idMultimedia, bool ownTransaction);
  void LinkWordsAndMultimedia(THmSlowa& words, THmMultimedia& media);

  // Authors.
  std::unique_ptr<THmTworcy> LoadAuthors();
  // The local author (whatever the id) or the author of the id; null when
  // none matches or not connected.
  std::unique_ptr<CTworca> FindAuthor(int32_t idTworcy, bool localAuthor);
  void InsertAuthor(CTworca* author, bool readBackId, bool ownTransaction);
  void InsertAuthorMultimedia(int32_t idMultimedia, int32_t idTworcy, bool ownTransaction);

  // Groups, task kinds and stored tasks.
  std::unique_ptr<THmGrupy> LoadGroupRecords(int32_t available, int32_t predefined);
  void InsertGroup(CGrupa* group, bool readBackId, bool ownTransaction);
  void UpdateGroup(CGrupa* group, bool ownTransaction);
  void DeleteGroup(int32_t idGrupy, bool ownTransaction);
  // The rows that hold a group, whether loaded or not: its memberships and
  // its child groups.
  int32_t CountGroupWords(int32_t idGrupy);
  int32_t CountSubgroups(int32_t idGrupy);
  std::unique_ptr<THmZadania> LoadTasks();
  std::unique_ptr<THmZadaniaPacjenta> LoadPatientTasks(int32_t idPacjenta);
  std::unique_ptr<THmOpcjeZadaniaPacjenta> LoadPatientTaskOptions(int32_t idZadaniaPacjenta);
  void DeleteTaskResources(int32_t idZadaniaPacjenta, bool ownTransaction);
  void DeletePatientTaskOptions(int32_t idZadaniaPacjenta, bool ownTransaction);
  void DeletePatientTask(int32_t idZadaniaPacjenta, bool ownTransaction);
  void DeleteExtraTaskResources(int32_t idZadaniaPacjenta, bool ownTransaction);
  // The plug-ins' own patient-task storage, defined in plugins/common: only
  // the plug-in modules (and their tests) link it, the program never does.
  // New keys are read back as the table's largest. InsertTask always runs
  // in its own transaction; a patient task is inserted while its key is
  // NULL (naming only its columns that are not NULL; none raises
  // EDatabase), else updated whole. The finders give null and the loader
  // nothing when there is no row or no connection; rows come by krok, then
  // kolejnosc.
  void InsertTask(CZadanie* task, bool readBackId);
  std::unique_ptr<CZadanie> FindTask(int32_t idZadania);
  std::unique_ptr<CZadaniePacjenta> FindPatientTask(int32_t idZadaniaPacjenta);
  void SavePatientTask(CZadaniePacjenta* task, bool readBackId, bool ownTransaction);
  void InsertTaskOption(COpcjaZadaniaPacjenta* option, bool readBackId, bool ownTransaction);
  // One option row of a patient task, in the caller's transaction.
  void InsertTaskOption(int32_t idZadaniaPacjenta, int32_t idOpcjiZadania, const UnicodeString& value);
  void InsertTaskResource(CZasobZadania* resource, bool readBackId, bool ownTransaction);
  std::vector<std::unique_ptr<CZasobZadania>> LoadTaskResources(int32_t idZadaniaPacjenta);
  // The caption module's own, defined in plugins/caption. CountTaskOptions:
  // whether `OpcjeZadania` holds a row of the kind (false without a
  // connection). The extra task rows: null without a connection, else the
  // task's rows by idZasobu; a row is inserted while its key is NULL
  // (naming only its columns that are not NULL), else updated whole.
  bool CountTaskOptions(int32_t idZadania);
  std::unique_ptr<THashMap<CDodatkowyZasobZadania>> LoadExtraTaskResources(
      int32_t idZadaniaPacjenta);
  void SaveExtraTaskResource(CDodatkowyZasobZadania* record, bool readBackId, bool ownTransaction);

  // Memberships and links. The pair lists must be of equal length.
  void LinkWordsAndGroups(THmSlowa& words, THmGrupy& groups);
  void LinkGroupParents(THmGrupy& groups);
  void LinkPatientTasksToTasks(THmZadania& tasks, THmZadaniaPacjenta& patientTasks);
  void AddWordToGroup(int32_t idSlowa, int32_t idGrupy, bool ownTransaction);
  void AddWordToGroups(int32_t idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction);
  void AddWordsToGroups(std::vector<int32_t> idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction);
  void RemoveWordFromGroups(int32_t idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction);
  void RemoveWordsFromGroups(std::vector<int32_t> idSlowa, std::vector<int32_t> idGrupy, bool ownTransaction);
  void InsertWordMultimedia(int32_t idSlowa, int32_t idMultimedia, int32_t priority, bool ownTransaction);
  void DeleteWordMultimedia(int32_t idSlowa, int32_t idMultimedia, bool ownTransaction);
  int32_t CountMultimediaUses(int32_t idMultimedia);
  // The other media items of the type that name the same stored file.
  int32_t CountSameMediaFile(int32_t idMultimedia, int32_t idTypu, const UnicodeString& uri);

  // A patient's count of one word, each in its own transaction. A record
  // without a patient writes nothing; one without a word raises EDatabase
  // (its update would set every count of the patient). The update returns
  // the rows it changed; the save updates and inserts only when no row
  // changed, so a count is never lost nor stored twice.
  int32_t UpdateOccurrenceCount(const CLiczbaWystapienExtended& record);
  void InsertOccurrenceCount(const CLiczbaWystapienExtended& record);
  void SaveOccurrenceCount(const CLiczbaWystapienExtended& record);

  CDatabase* Database() const { return database.get(); }
  TADOCommand* SharedCommand() const { return sharedCommand.get(); }
  const UnicodeString& ApplicationCode() const { return applicationCode; }
  int32_t ProgramVersion() const { return programVersion; }

 private:
  std::unique_ptr<CDatabase> database;
  std::unique_ptr<TADOCommand> sharedCommand;
  UnicodeString applicationCode;
  int32_t programVersion = 0;
};

// The version upgrade that the start-up passes to CheckDatabaseVersion, with
// the database object (CDBF*) as its user data. Results: 0 done, -1 backup
// folder, -2 backup copy, -3 creating DatabaseInfo, -4 registering the
// program version, -5 a conversion failed or is refused.
int32_t UpgradeDatabase(void* database, int32_t code, int32_t structureVersion);
