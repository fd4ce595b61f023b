-- Demo data of the PDKS database: payroll fields and the persons PDKS knows,
-- four of whom the Nimbora demo database has not got yet.

INSERT INTO kodlar_bordro (id, aciklama) VALUES
  (101, 'Avans'), (120, 'Yemek Yardımı Kesintisi'), (150, 'Sendika Aidatı'),
  (199, 'WC Süre Aşımı Kesintisi'), (210, 'İcra Kesintisi');

INSERT INTO personel_kartlari (id, kartno, adi, soyadi) VALUES
  (5001, '0000100001', 'Ahmet', 'Yılmaz'),
  (5002, '0000100002', 'Ayşe', 'Kaya'),
  (5003, '0000100003', 'Mehmet', 'Demir'),
  (5004, '0000100004', 'Fatma', 'Şahin'),
  (5005, '0000100005', 'Mustafa', 'Çelik'),
  (5006, '0000100006', 'Emine', 'Yıldız'),
  (5007, '0000100007', 'Hüseyin', 'Yıldırım'),
  (5008, '0000100008', 'Hatice', 'Öztürk'),
  (5009, '0000100009', 'İbrahim', 'Aydın'),
  (5010, '0000100010', 'Zeynep', 'Özdemir'),
  (5011, '0000100011', 'Ali', 'Arslan'),
  (5012, '0000100012', 'Elif', 'Doğan'),
  (5013, '0000100013', 'Hasan', 'Kılıç'),
  (5014, '0000100014', 'Merve', 'Aslan'),
  (5015, '0000100015', 'Osman', 'Çetin'),
  (5016, '0000100016', 'Esra', 'Kara'),
  (5017, '0000100017', 'Murat', 'Koç'),
  (5018, '0000100018', 'Şükran', 'Kurt'),
  (5019, '0000100019', 'Gökhan', 'Özkan'),
  (5020, '0000100020', 'Gülşen', 'Şimşek'),
  (5021, '0000100021', 'Kemal', 'Polat'),
  (5022, '0000100022', 'Sevgi', 'Erdoğan'),
  (5023, '0000100023', 'Serkan', 'Güneş'),
  (5024, '0000100024', 'Derya', 'Aksoy');
