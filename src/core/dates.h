#pragma once
// Date texts "dd/mm/yyyy" (day and month may have one digit), date-times as days since 30/12/1899
// with the time of day as fraction, and the sport age categories. "Today" comes from the clock
// passed in, so tests set it.
#include <functional>
#include <optional>
#include <string>

#include "platform/clock.h"

// Year, month and day of a date text, each padded to 2 characters: ' 5/9/2023 ' gives '2023/09/05'.
std::string DateEnAAAAMMJJ(const std::string& s);
// The same with a 2-character year: '5/9/2023' gives '23/09/05'.
std::string DateEnAAMMJJ(const std::string& s);
// Day and month of s (padded) with the current year: '5/9/21' gives '05/09/' + current year.
std::string DateAnneeCourante(const std::string& s, const talvo::Horloge& h);
// True when the first 10 characters read as a short date d/m/y of an existing day.
bool EstDateValide(const std::string& s);

// Date-time of the midnight of a day; throws ErreurConversion for a day that does not exist.
double EncoderDate(int annee, int mois, int jour);
// Year, month and day of a date-time.
void DecoderDate(double dateHeure, int& annee, int& mois, int& jour);
// Date text "dd/mm/yyyy" of a date-time.
std::string DateEnTexte(double dateHeure);
// "dd/mm/yyyy hh:nn:ss" of a date-time.
std::string DateHeureEnTexte(double dateHeure);

// Whole days between a date text ("/" or "-" separated, anything after the 10th character ignored)
// and today / another date, never negative. Throws ErreurConversion for an unreadable date.
int JoursDepuisDate(const std::string& s, const talvo::Horloge& h);
int JoursEntreDates(const std::string& d1, const std::string& d2);
// The same, without a value instead of throwing (for painting, export and sorting).
std::optional<int> JoursEntreDatesSur(const std::string& d1, const std::string& d2);

// Age category of the current season (the season year grows by one in July): its short code for
// forme 1, its long label otherwise; empty for an age outside 1..121. Throws ErreurConversion when
// the birth date holds no year.
std::string CategorieAge(const std::string& naissance, int forme, const talvo::Horloge& h);
// The same, empty instead of throwing.
std::string CategorieAgeSur(const std::string& naissance, int forme, const talvo::Horloge& h);

// Waits until n whole seconds have passed and returns true. pendant is called again and again
// meanwhile (the windows let it repaint); n <= 0 returns at once.
bool AttendreSecondes(int n, const talvo::Horloge& h, const std::function<void()>& pendant = {});
