/*
 * Fills a settings record for the Polish locale from constants, without asking the system.
 */
#include "platform/FormatSettings.h"

namespace platform {

TFormatSettings GetLocaleFormatSettings(int localeId) {
  TFormatSettings s;
  // Another locale keeps the member defaults: comma, point, slash and colon as separators, with
  // all texts empty.
  if (localeId != kLocalePolish) return s;
  // A no-break space, so a grouped number is not split at a line end.
  s.ThousandSeparator = L'\u00a0';
  s.DecimalSeparator = L',';
  s.DateSeparator = L'-';
  s.TimeSeparator = L':';
  s.CurrencyString = L"zł";
  s.ShortDateFormat = L"yyyy-MM-dd";
  s.LongDateFormat = L"d MMMM yyyy";
  s.ShortTimeFormat = L"HH:mm";
  s.LongTimeFormat = L"HH:mm:ss";
  s.ShortMonthNames = {L"sty", L"lut", L"mar", L"kwi", L"maj", L"cze",
                       L"lip", L"sie", L"wrz", L"paź", L"lis", L"gru"};
  s.LongMonthNames = {L"styczeń", L"luty",     L"marzec",   L"kwiecień", L"maj",      L"czerwiec",
                      L"lipiec",  L"sierpień", L"wrzesień", L"październik", L"listopad", L"grudzień"};
  // Index 0 is Sunday, in both day lists.
  s.ShortDayNames = {L"niedz.", L"pon.", L"wt.", L"śr.", L"czw.", L"pt.", L"sob."};
  s.LongDayNames = {L"niedziela", L"poniedziałek", L"wtorek", L"środa", L"czwartek", L"piątek", L"sobota"};
  return s;
}

}  // namespace platform
