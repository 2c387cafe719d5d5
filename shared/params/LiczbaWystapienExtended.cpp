/*
 * Defines the count's destructor here; the word it points to is not freed.
 */
#include "shared/params/LiczbaWystapienExtended.h"

CLiczbaWystapienExtended::~CLiczbaWystapienExtended() = default;
