// What the recording fixture plug-in reads from its settings object, as
// text: every member a plug-in reads, the readers' results and the class's
// size. The plug-in and the test program each compile it, so equal reports
// show that both builds see one layout.
#pragma once

#include <string>

class IParams;

namespace rivo::test {

// The slot's class (0 show, 1 exercise, 2 test, 3 pairs, 4 caption,
// 5 choose) read through static_cast, as a plug-in reads it.
std::string ParamsReport(int slot, const IParams* params);

// The variable that names the file the fixture plug-in appends to.
inline constexpr const char* kReportVariable = "RIVO_FIXTURE_REPORT";

}  // namespace rivo::test
