-- Progress confirmation.
--
-- 製版時間 holds the time sheets of the departments: one row per work period that a
-- department spent on its step of a job. A sheet is the set of rows of one job and one
-- step name (流程); every save of a sheet deletes and writes it again, numbering the
-- rows 1, 2, 3 ... in 序.

-- The first seven columns stand in the sheet grid's order: a stored row is loaded into
-- the grid by position.
CREATE TABLE "製版時間" (
    "內容"     TEXT,               -- 50
    "製作代號" TEXT,               -- 10
    "製作人員" TEXT,               -- 10
    "開始"     TEXT,               -- 20; "YYY/MM/DD-hh:nn"
    "結束"     TEXT,               -- 20; "YYY/MM/DD-hh:nn"
    "耗時"     TEXT,               -- duration text such as 2時30分
    "分"       DOUBLE PRECISION,               -- duration in minutes
    "序"       INTEGER NOT NULL,
    "工單單號" TEXT NOT NULL,      -- 9
    "流程"     TEXT NOT NULL,      -- the department's step name: 設計, 分色, 電腦 ...
    PRIMARY KEY ("工單單號", "流程", "序")
);

-- The staff daily report selects work periods by their start and by the staff member.
create index "製版時間_開始" on "製版時間"("開始");
create index "製版時間_製作代號" on "製版時間"("製作代號");
