-- Tables of the Nimbora database. The system reads and writes every column
-- listed here by name; extra columns do no harm.

CREATE TABLE IF NOT EXISTS grup (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(30)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS plan (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  grup_id BIGINT,
  tarih DATE,
  gun_id INT,
  KEY plan_grup_tarih (grup_id, tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS gun (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(30),
  gun_donum TIME
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS gun_detay (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  gun_id INT,
  tip SMALLINT NOT NULL,
  basla TIME NOT NULL,
  bitis TIME NOT NULL,
  sure TIME NOT NULL,
  giris_sayisi INT NOT NULL,
  KEY gun_detay_gun (gun_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS mola (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  gun_id INT,
  basla TIME,
  bitis TIME,
  KEY mola_gun (gun_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ozel_plan (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  personel_id INT,
  tip SMALLINT NOT NULL,
  basla TIME NOT NULL,
  bitis TIME NOT NULL,
  sure TIME NOT NULL,
  giris_sayisi INT NOT NULL,
  tarih DATE,
  ozelizin SMALLINT,
  KEY ozel_plan_personel_tarih (personel_id, tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cihazlar (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  cihazadi VARCHAR(30),
  cihazno INT NOT NULL,
  cihazadres SMALLINT,
  kapiid INT,
  giriscikis SMALLINT,
  hat SMALLINT NOT NULL DEFAULT 1,
  KEY cihazlar_cihazno (cihazno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kapilar (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  kapiadi VARCHAR(25),
  giris_cihaz_id INT,
  cikis_cihaz_id INT,
  KEY kapilar_giris (giris_cihaz_id),
  KEY kapilar_cikis (cikis_cihaz_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_kartlari (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  kartno VARCHAR(16) NOT NULL,
  soyadi VARCHAR(20),
  adi VARCHAR(20),
  sirket_kod SMALLINT,
  departman_kod SMALLINT,
  bolum_kod SMALLINT,
  hesap_kod INT,
  saatucreti_1 DOUBLE,
  saatucreti_2 DOUBLE,
  saatucreti_3 DOUBLE,
  kesintisuresi TIME,
  toplamkesinti DOUBLE,
  KEY personel_kartlari_kartno (kartno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_sirket (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_departman (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS kodlar_bolum (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(30) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS hareketler (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  kartno VARCHAR(15),
  isim VARCHAR(30),
  tarih DATE NOT NULL,
  saat TIME,
  cihaz SMALLINT,
  kapi SMALLINT,
  gecisdurum SMALLINT,
  durummesaj SMALLINT,
  hat SMALLINT NOT NULL DEFAULT 1,
  KEY hareketler_hat (hat)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_giriscikis (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  personel_id BIGINT NOT NULL,
  kartno VARCHAR(15),
  tarih DATE NOT NULL,
  giris_saat TIME,
  cikis_saat TIME,
  giris_izin SMALLINT,
  kapi SMALLINT,
  cikisvarmi SMALLINT,
  ellegiris SMALLINT,
  ellecikis SMALLINT,
  mesaj SMALLINT,
  cihaz SMALLINT,
  KEY personel_giriscikis_personel_tarih (personel_id, tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The day's state reads one day's rows by date. Apart from the table, so that
-- running the script again adds it to a database made before it.
CREATE INDEX IF NOT EXISTS personel_giriscikis_tarih ON personel_giriscikis (tarih);

CREATE TABLE IF NOT EXISTS hesapsonuc (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  personel_id BIGINT NOT NULL,
  kartno VARCHAR(15),
  tarih DATE NOT NULL,
  giris_saat TIME,
  cikis_saat TIME,
  girissay SMALLINT,
  suresay TIME,
  girishesap SMALLINT,
  surehesap TIME,
  sureasimi TIME,
  kesinti DOUBLE,
  mesaj SMALLINT,
  KEY hesapsonuc_personel_tarih (personel_id, tarih)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Several terminal lines on one database: each line owns its terminals and
-- its movement rows. A database made before keeps every row, all on line 1.
ALTER TABLE cihazlar ADD COLUMN IF NOT EXISTS hat SMALLINT NOT NULL DEFAULT 1;
CREATE UNIQUE INDEX IF NOT EXISTS cihazlar_hat_cihazno ON cihazlar (hat, cihazno);
ALTER TABLE hareketler ADD COLUMN IF NOT EXISTS hat SMALLINT NOT NULL DEFAULT 1;
CREATE INDEX IF NOT EXISTS hareketler_hat ON hareketler (hat);

-- Every read carries its number on its line: a read the doors decided while
-- the database was out of reach, offered again after a restart, or
-- committed after the road stopped waiting for it, is stored once.
ALTER TABLE hareketler ADD COLUMN IF NOT EXISTS okuma_no BIGINT NULL;
ALTER TABLE hareketler ADD COLUMN IF NOT EXISTS cevrimdisi SMALLINT NOT NULL DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS hareketler_hat_okuma ON hareketler (hat, okuma_no);
ALTER TABLE personel_giriscikis ADD COLUMN IF NOT EXISTS hat SMALLINT NULL;
ALTER TABLE personel_giriscikis ADD COLUMN IF NOT EXISTS okuma_no BIGINT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS personel_giriscikis_hat_okuma ON personel_giriscikis (hat, okuma_no);

-- Who changed what that moves pay, and when. The triggers that fill it are
-- made from the list in src/data/changehistory.cpp and run after this
-- script; they run with their definer's rights, so no program's account
-- needs to write here, and none may.
CREATE TABLE IF NOT EXISTS degisiklikler (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  zaman DATETIME(6) NOT NULL,
  tablo VARCHAR(64) NOT NULL,
  satir_id BIGINT,
  personel_id BIGINT,
  alan VARCHAR(64) NOT NULL,
  eski_deger VARCHAR(255),
  yeni_deger VARCHAR(255),
  -- The client's login (user@host) and what the program told of itself at
  -- connect; empty for a client that told nothing.
  hesap VARCHAR(300),
  kullanici VARCHAR(100),
  pc VARCHAR(100),
  program VARCHAR(100),
  KEY degisiklikler_zaman (zaman),
  KEY degisiklikler_personel_zaman (personel_id, zaman)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The change number of what the doors decide by. The triggers that raise it
-- are made from the list in src/data/ruleversion.cpp and run after this
-- script, and its one row only after them: without the triggers the doors
-- find no number and read the rules at every read. The doors read it and
-- nobody but the triggers writes it.
CREATE TABLE IF NOT EXISTS kural_surumu (
  id INT NOT NULL PRIMARY KEY,
  surum BIGINT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
