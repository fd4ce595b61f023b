#pragma once

// The three reports of the report window and of `nimbora-admin report
// --mode`, numbered as the mode is.
enum class ReportKind { Ayrintili = 1, Genel = 2, PersonelListesi = 3 };

// The deduction reports recompute the persons' days first; the personnel
// list shows the persons only.
constexpr bool recomputes(ReportKind kind)
{
    return kind != ReportKind::PersonelListesi;
}
