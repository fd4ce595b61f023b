#pragma once

// The benchmarks' workplace beside LineFixture's three demo persons: 10,000
// more persons (cards 1000000 on, ids 4 on), each with one 7-minute visit a
// day on the 200 days up to 2026-12-13, 2,000,000 visits in all.
inline constexpr const char *largeHistorySql = R"(
insert into personel_kartlari (kartno, adi, soyadi, hesap_kod, saatucreti_1)
  select lpad(seq, 10, '0'), concat('Ad', seq), concat('Soyad', seq), 1, 150 from seq_1000000_to_1009996;
insert into personel_giriscikis (personel_id, kartno, tarih, giris_saat, cikis_saat, giris_izin, kapi, cikisvarmi, ellegiris, ellecikis, mesaj)
  select p.seq, lpad(p.seq + 999996, 10, '0'), date_sub('2026-12-13', interval d.seq day),
         sec_to_time(28800 + (p.seq * 37 + d.seq * 101) % 28800),
         sec_to_time(28800 + (p.seq * 37 + d.seq * 101) % 28800 + 420), 1, 7, 1, 0, 0, 7
  from seq_4_to_10003 p cross join seq_0_to_199 d;
)";
