-- Attendance: leave, lateness and overtime records, each tied to an employee
-- (code and name copied when the record is saved) and to the pay month in
-- which payroll settles it. Payroll reads them per 員工代號 and 發薪月份:
-- the days and hours of the leave types 事假, 病假 and 特休假, the minutes of
-- lateness, and the overtime minutes per category.
--
-- Every column is text; numbers are kept as number texts (the shortest form of
-- the value typed: "" gives "0", ".5" gives "0.5") and read by their leading
-- number. The staff records rewrite 員工代號 and 員工姓名 here when an
-- employee's code or name changes, and refuse to delete an employee who still
-- has rows here.
--
-- Record numbers are the ROC date of the day of the first save (YYYMMDD) and a
-- 3-digit serial of that day; a number changed in edit mode holds what was
-- typed.

CREATE TABLE "請假資料" (
    "請假單號"  TEXT NOT NULL CHECK (length("請假單號") > 0),  -- 10
    "員工代號"  TEXT,  -- 8
    "員工姓名"  TEXT,  -- 10, as 員工資料.員工姓名
    "請假日期"  TEXT,  -- 7, ROC date YYYMMDD
    "發薪月份"  TEXT,  -- 5, ROC month YYYMM
    "請假類別"  TEXT,  -- 事假, 病假, 婚假, 產假, 喪假, 公假, 特休假, or typed
    "請假工時1" TEXT,  -- 10, days, number text
    "請假工時2" TEXT,  -- 10, hours, number text
    "說明"      TEXT,  -- 50
    PRIMARY KEY ("請假單號")
);

CREATE TABLE "遲到資料" (
    "遲到單號" TEXT NOT NULL CHECK (length("遲到單號") > 0),  -- 10
    "員工代號" TEXT,  -- 10
    "員工姓名" TEXT,  -- 10, as 員工資料.員工姓名
    "遲到日期" TEXT,  -- 7, ROC date YYYMMDD
    "發薪月份" TEXT,  -- 5, ROC month YYYMM
    "遲到時間" TEXT,  -- 10, whole minutes, number text
    "備註"     TEXT,  -- 50
    PRIMARY KEY ("遲到單號")
);

-- One row per period of overtime. 加班時間 (whole minutes, may be negative
-- when the end lies before the start) is what payroll adds up; 加班工時 is the
-- same in hours, rounded to two decimals, for display.
CREATE TABLE "加班資料" (
    "加班單號" TEXT NOT NULL CHECK (length("加班單號") > 0),  -- 10
    "員工代號" TEXT,  -- 10
    "員工姓名" TEXT,  -- 10, as 員工資料.員工姓名
    "加班日期" TEXT,  -- 7, ROC date YYYMMDD
    "發薪月份" TEXT,  -- 5, ROC month YYYMM
    "加班類別" TEXT,  -- 加班費1, 加班費2 or 加班費3 (the employee's rate)
    "開始時"   TEXT,  -- 2
    "開始分"   TEXT,  -- 2
    "結束時"   TEXT,  -- 2
    "結束分"   TEXT,  -- 2
    "加班工時" TEXT,  -- 10, hours, number text
    "加班時間" TEXT,  -- 10, whole minutes, number text
    "備註"     TEXT,  -- 50
    PRIMARY KEY ("加班單號")
);

-- Indexes: the columns of growing tables that windows and views filter, join or
-- order on, besides the keys.
create index "加班資料_員工代號" on "加班資料"("員工代號");
create index "加班資料_加班日期" on "加班資料"("加班日期");
create index "請假資料_員工代號" on "請假資料"("員工代號");
create index "請假資料_請假日期" on "請假資料"("請假日期");
create index "遲到資料_員工代號" on "遲到資料"("員工代號");
create index "遲到資料_遲到日期" on "遲到資料"("遲到日期");
create index "請假資料_員工代號_發薪月份" on "請假資料"("員工代號", "發薪月份");
create index "遲到資料_員工代號_發薪月份" on "遲到資料"("員工代號", "發薪月份");
create index "加班資料_員工代號_發薪月份_加班類別" on "加班資料"("員工代號", "發薪月份", "加班類別");
