-- The part of the PDKS (attendance and payroll) database that Nimbora reads
-- and writes. The real PDKS database has many more tables and columns.

CREATE TABLE IF NOT EXISTS kodlar_bordro (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  aciklama VARCHAR(50)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_kartlari (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  kartno VARCHAR(16),
  adi VARCHAR(20),
  soyadi VARCHAR(20),
  KEY pdks_personel_kartno (kartno)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS personel_avans (
  id BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  personel_id BIGINT,
  tarih DATE,
  ucret DOUBLE,
  bordro_id BIGINT,
  KEY pdks_avans_personel_tarih (personel_id, tarih, bordro_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
