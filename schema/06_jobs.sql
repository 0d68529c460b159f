-- Job order entry: the job order header, its plate lines, its row of process
-- steps and the file-name serial of the job. 工單單號 (YYYMM and a 4-digit
-- serial) ties the four tables together by value; the job window rewrites it
-- in every table that refers to the job when a job is renumbered.
--
-- Codes, dates ("YYYMMDD"), times ("hh:nn"), counts and specifications are
-- text; only the money columns of the header, the line number 序 and the hours
-- 耗時N are numbers. A column the job window leaves without a value is NULL,
-- which readers take as empty text.

-- The job header, one row per job order, in the order in which the save writes
-- it. Pricing, receipts, the time sheets, and the customer and employee renames
-- post into agreed columns.
CREATE TABLE "製版資料" (
    "工單單號"     TEXT NOT NULL CHECK (length("工單單號") > 0),  -- 9
    "收件日期"     TEXT,  -- 7
    "收件時間"     TEXT,  -- 5
    "交件日期"     TEXT,  -- 7
    "交件時間"     TEXT,  -- 8
    "完工日期"     TEXT,  -- 7, empty while the job is open for pricing
    "完工時間"     TEXT,  -- 8
    "客戶代號"     TEXT,  -- 10
    "印件名稱"     TEXT,  -- 40
    "成品規格"     TEXT,  -- no limit (phrase list)
    "工作內容"     TEXT,  -- no limit (phrase list)
    "客戶單號"     TEXT,  -- 10
    "彩色頁數"     TEXT,  -- 6
    "彩色台數"     TEXT,  -- 6
    "彩色版數"     TEXT,  -- 6
    "黑白頁數"     TEXT,  -- 6
    "黑白台數"     TEXT,  -- 6
    "黑白版數"     TEXT,  -- 6
    "套色頁數"     TEXT,  -- 6
    "套色台數"     TEXT,  -- 6
    "套色版數"     TEXT,  -- 6
    "MO"           TEXT,  -- 6
    "CD"           TEXT,  -- 6
    "內附樣張"     TEXT,  -- 6
    "校對方式"     TEXT,  -- 20
    "取件方式"     TEXT,  -- 20
    "打樣種類"     TEXT,  -- 20
    "校對方式2"    TEXT,  -- 20
    "取件方式2"    TEXT,  -- 20
    "打樣種類2"    TEXT,  -- 20
    "印刷紙大"     TEXT,  -- 20
    "裝訂方式"     TEXT,  -- 20
    "網片類別"     TEXT,  -- 20
    "十字線"       TEXT,  -- 10
    "線數"         TEXT,  -- 10
    "儲位"         TEXT,  -- 20
    "DPI"          TEXT,  -- 10
    "分色張數"     TEXT,  -- 10
    "分色MB"       TEXT,  -- 10
    "小尺寸"       TEXT,  -- 10
    "格式"         TEXT,  -- 20
    -- The job window proposes YYY-customer-MMDD and a 3-digit serial; the
    -- computer-prepress time sheet writes its 檔名 (up to 50) here instead.
    "檔案名稱"     TEXT,  -- 30
    "圖解"         TEXT,  -- no limit (diagram list)
    "紙大1"        TEXT,  -- 7
    "紙大2"        TEXT,  -- 7
    "印刷尺寸1"    TEXT,  -- 10
    "印刷尺寸2"    TEXT,  -- 10
    "單模尺寸1"    TEXT,  -- 10
    "單模尺寸2"    TEXT,  -- 10
    "出血"         TEXT,  -- 10
    "接稿代號"     TEXT,  -- 10
    "接稿人員"     TEXT,  -- 20
    "業務代號"     TEXT,  -- 10
    "業務人員"     TEXT,  -- 20
    "廠務代號"     TEXT,  -- 10
    "廠務人員"     TEXT,  -- 20
    "中班廠務代號" TEXT,  -- 10
    "中班廠務人員" TEXT,  -- 20
    "夜班廠務代號" TEXT,  -- 10
    "夜班廠務人員" TEXT,  -- 20
    "備註"         TEXT,  -- 40
    "備註2"        TEXT,  -- 40
    "備註3"        TEXT,  -- 40
    "備註4"        TEXT,  -- 40
    "備註5"        TEXT,  -- 40
    "版數"         TEXT,  -- 10, sum of 正版 + 反版 + 輪轉 over the plate lines
    "交代"         TEXT,  -- no limit, delivery instruction
    "製作軟體"     TEXT,  -- no limit (phrase list), written by the time sheets
    "檔名"         TEXT,  -- 50, written by the time sheets
    "請款年月"     TEXT,  -- 5, YYYMM, written by pricing
    "合計"         NUMERIC DEFAULT 0,
    "稅額"         NUMERIC DEFAULT 0,
    "總計"         NUMERIC DEFAULT 0,
    "已收金額"     NUMERIC DEFAULT 0,  -- posted by receipts
    PRIMARY KEY ("工單單號")
);

-- The plate lines of a job, one row per grid line. The job window reads a
-- job's lines by position into its grid: the first nineteen columns stand in
-- grid order. The plate counts stay number texts as the grid keeps them; 計 is
-- 正版 + 反版 + 輪轉 of the line. 廠商代號 and 廠商簡稱 are copied from the
-- gripper margins when the line is entered and are not followed by vendor
-- renames.
CREATE TABLE "製版明細" (
    "類別"     TEXT,  -- 10
    "數量"     TEXT,  -- 8, a number
    "輸出尺寸" TEXT,  -- 20
    "拼版方式" TEXT,  -- 20
    "正色"     TEXT,  -- 10
    "反色"     TEXT,  -- 10
    "版材"     TEXT,  -- 20
    "註"       TEXT,  -- 10
    "正版"     TEXT,  -- 10, a number
    "反版"     TEXT,  -- 10, a number
    "輪轉"     TEXT,  -- 10, a number
    "計"       TEXT,  -- 10, a number
    "咬口"     TEXT,  -- 50
    "廠商代號" TEXT,  -- 10, the printing plant
    "廠商簡稱" TEXT,  -- 15
    "咬口規格" TEXT,  -- 50
    "送版"     TEXT DEFAULT 'N',  -- "Y" plates dispatched, "N" not
    "晒版外發" TEXT DEFAULT 'N',  -- "Y" exposure sent out, "N" not
    "版材代號" TEXT,  -- 10, 版材資料.代號
    "工單單號" TEXT NOT NULL CHECK (length("工單單號") > 0),  -- 9
    "序"       INTEGER NOT NULL,  -- 1 to the number of lines, renumbered by every save
    PRIMARY KEY ("工單單號", "序")
);

-- One row per job with its nine process steps (N = 1 設計, 2 分色, 3 電拼,
-- 4 電腦, 5 拼版, 6 打樣, 7 校正, 8 晒版, 9 外送) and its four proof rounds.
-- The defaults are the values a new job's row starts with. 耗時分N holds the
-- time spent as text: the time sheets write a duration such as 2時30分.
CREATE TABLE "製版流程" (
    "工單單號" TEXT NOT NULL CHECK (length("工單單號") > 0),  -- 9
    "流程1" TEXT DEFAULT '0',  -- "1" the job needs the step, "0" not
    "內容1" TEXT,
    "製作代號1" TEXT,  -- 員工資料.員工代號 of who did the step
    "製作1" TEXT,  -- that employee's name
    "耗時1" DOUBLE PRECISION DEFAULT 0,  -- hours spent
    "耗時分1" TEXT,  -- time spent as a text, as the time sheets write it
    "完工1" TEXT DEFAULT 'N',  -- "Y" done, "H" sent out, "N" open
    "完成1" TEXT,  -- completion stamp "MM/DD-hh:nn"
    "流程2" TEXT DEFAULT '0',
    "內容2" TEXT,
    "製作代號2" TEXT,
    "製作2" TEXT,
    "耗時2" DOUBLE PRECISION DEFAULT 0,
    "耗時分2" TEXT,
    "完工2" TEXT DEFAULT 'N',
    "完成2" TEXT,
    "流程3" TEXT DEFAULT '0',
    "內容3" TEXT,
    "製作代號3" TEXT,
    "製作3" TEXT,
    "耗時3" DOUBLE PRECISION DEFAULT 0,
    "耗時分3" TEXT,
    "完工3" TEXT DEFAULT 'N',
    "完成3" TEXT,
    "流程4" TEXT DEFAULT '0',
    "內容4" TEXT,
    "製作代號4" TEXT,
    "製作4" TEXT,
    "耗時4" DOUBLE PRECISION DEFAULT 0,
    "耗時分4" TEXT,
    "完工4" TEXT DEFAULT 'N',
    "完成4" TEXT,
    "流程5" TEXT DEFAULT '0',
    "內容5" TEXT,
    "製作代號5" TEXT,
    "製作5" TEXT,
    "耗時5" DOUBLE PRECISION DEFAULT 0,
    "耗時分5" TEXT,
    "完工5" TEXT DEFAULT 'N',
    "完成5" TEXT,
    "流程6" TEXT DEFAULT '0',
    "內容6" TEXT,
    "製作代號6" TEXT,
    "製作6" TEXT,
    "耗時6" DOUBLE PRECISION DEFAULT 0,
    "耗時分6" TEXT,
    "完工6" TEXT DEFAULT 'N',
    "完成6" TEXT,
    "流程7" TEXT DEFAULT '0',
    "內容7" TEXT,
    "製作代號7" TEXT,
    "製作7" TEXT,
    "耗時7" DOUBLE PRECISION DEFAULT 0,
    "耗時分7" TEXT,
    "完工7" TEXT DEFAULT 'N',
    "完成7" TEXT,
    "流程8" TEXT DEFAULT '0',
    "內容8" TEXT,
    "製作代號8" TEXT,
    "製作8" TEXT,
    "耗時8" DOUBLE PRECISION DEFAULT 0,
    "耗時分8" TEXT,
    "完工8" TEXT DEFAULT 'N',
    "完成8" TEXT,
    "流程9" TEXT DEFAULT '0',
    "內容9" TEXT,
    "製作代號9" TEXT,
    "製作9" TEXT,
    "耗時9" DOUBLE PRECISION DEFAULT 0,
    "耗時分9" TEXT,
    "完工9" TEXT DEFAULT 'N',
    "完成9" TEXT,
    "校正1" TEXT DEFAULT '0',  -- "1" proof round held, "0" not
    "校正備註1" TEXT,
    "校正2" TEXT DEFAULT '0',
    "校正備註2" TEXT,
    "校正3" TEXT DEFAULT '0',
    "校正備註3" TEXT,
    "校正4" TEXT DEFAULT '0',
    "校正備註4" TEXT,
    PRIMARY KEY ("工單單號")
);

-- The serial of each job's file name per customer and day: one row per job
-- whose 檔案名稱 is longer than 11 characters. The next proposed name takes the
-- highest 流水號 of the customer, the day and the category plus one. A job's
-- rows are those with its 工單單號 and 類別 "製版"; no key, since two jobs may
-- record the same serial.
CREATE TABLE "客戶檔案流水號資料檔" (
    "客戶代號" TEXT,  -- 10
    "日期"     TEXT,  -- 7, YYYMMDD taken from the file name
    "流水號"   TEXT,  -- 3
    "工單單號" TEXT,  -- 9
    "類別"     TEXT,  -- "製版" for job orders
    "時間"     TEXT   -- 14, YYYYMMDDhhnnss when the row was written
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "製版資料_客戶代號" on "製版資料"("客戶代號");
create index "製版資料_請款年月" on "製版資料"("請款年月");
create index "製版資料_收件日期" on "製版資料"("收件日期");
create index "製版資料_完工日期" on "製版資料"("完工日期");
create index "製版資料_交件日期" on "製版資料"("交件日期");
create index "製版明細_廠商代號" on "製版明細"("廠商代號");
create index "客戶檔案流水號資料檔_工單單號" on "客戶檔案流水號資料檔"("工單單號");
create index "客戶檔案流水號資料檔_客戶代號" on "客戶檔案流水號資料檔"("客戶代號");

-- Browsing the jobs by receiving date, then number: a move reads one neighbour
-- through the row value ("收件日期", "工單單號").
create index "製版資料_收件日期_工單單號" on "製版資料"("收件日期", "工單單號");

-- The job window looks for jobs without a layout each time it opens.
create index "製版資料_圖解" on "製版資料"("圖解");

-- Indexes of the employee references: a rename of an employee and the check before a
-- delete find the rows that name the employee.
create index "製版資料_接稿代號" on "製版資料"("接稿代號");
create index "製版資料_業務代號" on "製版資料"("業務代號");
create index "製版資料_廠務代號" on "製版資料"("廠務代號");
create index "製版資料_中班廠務代號" on "製版資料"("中班廠務代號");
create index "製版資料_夜班廠務代號" on "製版資料"("夜班廠務代號");

-- The plate lines still to send out for exposure (not sent, not dispatched).
create index "製版明細_晒版外發_送版" on "製版明細"("晒版外發", "送版");
-- The same lines alone, so that the planner sees how few they are against the whole table.
create index "製版明細_未晒版外發" on "製版明細"("工單單號", "序") where "晒版外發" = 'N' and "送版" = 'N';
-- The plate lines still to deliver to a printing plant, likewise few against the table.
create index "製版明細_未送版" on "製版明細"("工單單號", "序") where "送版" = 'N' and "咬口" <> '';
-- The next file name of a customer reads the day's serials of the customer and category.
create index "客戶檔案流水號資料檔_客戶代號_日期_類別" on "客戶檔案流水號資料檔"("客戶代號", "日期", "類別");
-- Platestock rewrites the copy of a material's text in its plate lines, and refuses to
-- delete a material a plate line names.
create index "製版明細_版材代號" on "製版明細"("版材代號");
