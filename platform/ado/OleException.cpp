/*
 * Defines the exception's destructor and the class name it reports.
 */
#include "platform/ado/OleException.h"

EOleException::~EOleException() = default;
UnicodeString EOleException::ClassName() const { return L"EOleException"; }
