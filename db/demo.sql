-- Demo data: a small plant with three working groups, two toilet doors and
-- twenty persons. Plan rows run from a month before the day the data is
-- loaded to a year after it, so the demo works on whatever day it is tried.
-- The day-shift group keeps one day type every day whose rules cover the
-- whole day, so its first reads already meet a limit and a break.

INSERT INTO kodlar_sirket (id, aciklama) VALUES
  (1, 'Anadolu Tekstil A.Ş.'), (2, 'Ege Konfeksiyon Ltd.');
INSERT INTO kodlar_departman (id, aciklama) VALUES
  (1, 'Üretim'), (2, 'Kalite Kontrol'), (3, 'Depo ve Sevkiyat'), (4, 'İnsan Kaynakları');
INSERT INTO kodlar_bolum (id, aciklama) VALUES
  (1, 'Dikim Hattı 1'), (2, 'Dikim Hattı 2'), (3, 'Kesimhane'), (4, 'Ütü ve Paket');

INSERT INTO grup (id, aciklama) VALUES
  (1, 'Üretim Gündüz'), (2, 'İdari Personel'), (3, 'Gece Vardiyası');

INSERT INTO gun (id, aciklama, gun_donum) VALUES
  (1, 'Hafta İçi', '06:00:00'), (2, 'Cumartesi', '06:00:00'),
  (3, 'Tatil', '06:00:00'), (4, 'Gece', '18:00:00'),
  (5, 'Gösterim: Saatte 3 Giriş', '00:00:00');

-- tip 1: limited by the number of entries; tip 2: limited by minutes spent out
INSERT INTO gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi) VALUES
  (1, 1, '08:00:00', '12:00:00', '00:15:00', 3),
  (1, 2, '13:00:00', '17:59:00', '00:30:00', 0),
  (2, 1, '08:00:00', '13:00:00', '00:10:00', 2),
  (4, 2, '20:00:00', '23:59:00', '00:25:00', 0),
  (4, 1, '00:00:00', '06:00:00', '00:10:00', 2);

-- Every hour is a window of three entries: the fourth visit of an hour is
-- refused whatever the time of day.
INSERT INTO gun_detay (gun_id, tip, basla, bitis, sure, giris_sayisi)
SELECT 5, 1, MAKETIME(seq, 0, 0), MAKETIME(seq, 59, 0), '00:10:00', 3 FROM seq_0_to_23;

INSERT INTO mola (gun_id, basla, bitis) VALUES
  (1, '12:00:00', '13:00:00'),
  (1, '10:00:00', '10:15:00'),
  (2, '10:00:00', '10:15:00'),
  (4, '00:00:00', '00:30:00');

-- The last ten minutes of every hour are a break.
INSERT INTO mola (gun_id, basla, bitis)
SELECT 5, MAKETIME(seq, 50, 0), MAKETIME(seq, 59, 0) FROM seq_0_to_23;

INSERT INTO plan (grup_id, tarih, gun_id)
SELECT g.id, takvim.tarih,
       CASE
         WHEN g.id = 1 THEN 5
         WHEN g.id = 3 THEN IF(WEEKDAY(takvim.tarih) < 5, 4, 3)
         WHEN WEEKDAY(takvim.tarih) < 5 THEN 1
         WHEN WEEKDAY(takvim.tarih) = 5 THEN 2
         ELSE 3
       END
FROM (SELECT CURDATE() - INTERVAL 1 MONTH + INTERVAL seq DAY AS tarih FROM seq_0_to_400) takvim
CROSS JOIN grup g
WHERE takvim.tarih <= CURDATE() + INTERVAL 1 YEAR;

INSERT INTO cihazlar (id, cihazadi, cihazno, cihazadres) VALUES
  (1, 'Erkek WC Giriş', 1, 17), (2, 'Erkek WC Çıkış', 2, 42),
  (3, 'Kadın WC Giriş', 3, 51), (4, 'Kadın WC Çıkış', 4, 60);

INSERT INTO kapilar (id, kapiadi, giris_cihaz_id, cikis_cihaz_id) VALUES
  (1, 'Erkek WC Zemin Kat', 1, 2), (2, 'Kadın WC Zemin Kat', 3, 4);

INSERT INTO personel_kartlari
  (kartno, adi, soyadi, sirket_kod, departman_kod, bolum_kod, hesap_kod, saatucreti_1, saatucreti_2, saatucreti_3)
VALUES
  ('0000100001', 'Ahmet', 'Yılmaz', 1, 1, 1, 1, 142.50, 213.75, 0),
  ('0000100002', 'Ayşe', 'Kaya', 1, 1, 1, 1, 138.00, 207.00, 0),
  ('0000100003', 'Mehmet', 'Demir', 1, 1, 2, 1, 145.25, 217.90, 0),
  ('0000100004', 'Fatma', 'Şahin', 1, 1, 2, 1, 138.00, 207.00, 0),
  ('0000100005', 'Mustafa', 'Çelik', 1, 1, 3, 1, 151.00, 226.50, 0),
  ('0000100006', 'Emine', 'Yıldız', 1, 1, 4, 1, 136.40, 204.60, 0),
  ('0000100007', 'Hüseyin', 'Yıldırım', 1, 2, 1, 1, 160.00, 240.00, 0),
  ('0000100008', 'Hatice', 'Öztürk', 1, 2, 2, 1, 158.75, 238.10, 0),
  ('0000100009', 'İbrahim', 'Aydın', 2, 3, 3, 1, 147.30, 220.95, 0),
  ('0000100010', 'Zeynep', 'Özdemir', 2, 3, 4, 1, 139.90, 209.85, 0),
  ('0000100011', 'Ali', 'Arslan', 2, 1, 3, 3, 155.60, 233.40, 0),
  ('0000100012', 'Elif', 'Doğan', 2, 1, 4, 3, 149.20, 223.80, 0),
  ('0000100013', 'Hasan', 'Kılıç', 2, 1, 1, 3, 152.80, 229.20, 0),
  ('0000100014', 'Merve', 'Aslan', 1, 1, 2, 3, 141.10, 211.65, 0),
  ('0000100015', 'Osman', 'Çetin', 1, 3, 3, 3, 146.00, 219.00, 0),
  ('0000100016', 'Esra', 'Kara', 1, 4, NULL, 2, 265.00, 397.50, 0),
  ('0000100017', 'Murat', 'Koç', 1, 4, NULL, 2, 298.40, 447.60, 0),
  ('0000100018', 'Şükran', 'Kurt', 2, 2, NULL, 2, 231.75, 347.60, 0),
  ('0000100019', 'Gökhan', 'Özkan', 2, 4, NULL, 2, 342.00, 513.00, 0),
  ('0000100020', 'Gülşen', 'Şimşek', 1, 2, NULL, 2, 219.50, 329.25, 0);
