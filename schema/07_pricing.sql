-- Job pricing, printing and delivery notes.
--
-- 製版批價明細 holds the priced lines of a job (the pricing window replaces them as a
-- whole on every save; the job totals ride on the line saved from grid row 1).
-- 製版批價明細報表 and 製版明細報表 are print work tables: a delivery-note or job-ticket
-- request empties and refills them and reads them back, through 送貨單(製版) and
-- 製版交製單, inside one transaction on one connection, so workstations never see each
-- other's rows. 製作明細表 lists a job's recorded work periods with its proof rounds.

-- The first twelve columns are the pricing grid's twelve columns, in grid order: the
-- window loads whole rows into the grid by position.
CREATE TABLE "製版批價明細" (
    "序號"       INTEGER NOT NULL,   -- 3 digits
    "類別"       TEXT,               -- 10
    "明細"       TEXT,               -- 80
    "尺寸1"      DOUBLE PRECISION,
    "尺寸2"      TEXT,               -- "*" between the two size figures
    "尺寸3"      DOUBLE PRECISION,
    "數量"       DOUBLE PRECISION,
    "單位"       TEXT,               -- 4
    "單價"       DOUBLE PRECISION,
    "小計"       INTEGER,            -- whole line amount
    "業務員名稱" TEXT,               -- 10
    "業務員代號" TEXT,               -- 10
    "工單單號"   TEXT NOT NULL,      -- 9
    "合計"       DOUBLE PRECISION,               -- job totals, on the line of grid row 1 only
    "稅額"       DOUBLE PRECISION,
    "總計"       DOUBLE PRECISION,
    PRIMARY KEY ("工單單號", "序號")
);

-- One job's lines renumbered from 1 and padded with blank rows to whole pages of eight.
CREATE TABLE "製版批價明細報表" (
    "工單單號"   TEXT,               -- 9
    "序號"       INTEGER,
    "類別"       TEXT,               -- 10
    "明細"       TEXT,               -- 80
    "尺寸1"      DOUBLE PRECISION,
    "尺寸2"      TEXT,
    "尺寸3"      DOUBLE PRECISION,
    "數量"       DOUBLE PRECISION,
    "單位"       TEXT,               -- 4
    "單價"       DOUBLE PRECISION,
    "小計"       INTEGER,
    "業務員名稱" TEXT,               -- 10
    "業務員代號" TEXT                -- 10
);

-- The plate lines of the jobs of the latest job-ticket request, each job padded to whole
-- pages of four lines.
CREATE TABLE "製版明細報表" (
    "工單單號"   TEXT NOT NULL,      -- 9
    "序"         INTEGER NOT NULL,
    "類別"       TEXT,               -- 10
    "數量"       TEXT,               -- 8
    "輸出尺寸"   TEXT,               -- 20
    "拼版方式"   TEXT,               -- 20
    "正色"       TEXT,               -- 10
    "反色"       TEXT,               -- 10
    "版材"       TEXT,               -- 20
    "註"         TEXT,               -- 10
    "正版"       TEXT,               -- 10
    "反版"       TEXT,               -- 10
    "輪轉"       TEXT,               -- 10
    "計"         TEXT,               -- 10
    "咬口"       TEXT,               -- 50
    PRIMARY KEY ("工單單號", "序")
);

-- A renumbered job carries its number into the delivery-note work table too.
create index "製版批價明細報表_工單單號" on "製版批價明細報表"("工單單號");
