// Finding, re-applying and storing the template "predef".
#include "shared/model/PredefTemplate.h"

#include "shared/model/SlowoExtended.h"

namespace model {

std::unique_ptr<CSzablonExtended> NewPredefTemplate() {
  auto predef = std::make_unique<CSzablonExtended>();
  predef->nazwa.SetString(kPredefName);
  predef->typ.SetInteger(kPredefKind);
  predef->opis.SetString(kPredefName);
  predef->wpisano.SetInteger(3);
  return predef;
}

std::unique_ptr<CSzablonExtended> TakePredefTemplate(THmSzablonyExt& kind3) {
  // The map keeps no order: of several rows (a database that once lost a
  // "predef" got a new one at the next exit) the oldest is the one to keep
  // using, every run the same.
  auto chosen = kind3.end();
  for (auto it = kind3.begin(); it != kind3.end(); ++it) {
    const CSzablonExtended& t = *it->second;
    if (t.typ.AsInteger() != kPredefKind || t.nazwa.AsString() != kPredefName) continue;
    if (chosen == kind3.end() || it->first < chosen->first) chosen = it;
  }
  if (chosen == kind3.end()) return nullptr;
  std::unique_ptr<CSzablonExtended> predef = std::move(chosen->second);
  kind3.erase(chosen);
  return predef;
}

bool ApplyPreviousSelection(CDBFExtended& db, const CSzablonExtended* predef, THmSlowaExt& words,
                            THmMultimediaExt& media, const TExcludedMediaTypes& excluded) {
  if (!predef || predef->idSzablonu.IsNull()) return false;
  try {
    db.ApplyTemplate(predef->idSzablonu.AsInteger(), words, media, excluded, true, false);
    return true;
  } catch (const Exception&) {
    // Nothing to tell the user: the run starts with what was read, and the
    // exit writes the file again.
    return false;
  }
}

bool StoreSelection(CDBFExtended& db, std::unique_ptr<CSzablonExtended>& predef, UnicodeString* error) {
  if (!predef) predef = NewPredefTemplate();
  try {
    db.SaveTemplate(*predef, CSlowoExtended::selectionHead, false);
    return true;
  } catch (const Exception& e) {
    if (error) *error = e.Message();
    return false;
  }
}

}  // namespace model
