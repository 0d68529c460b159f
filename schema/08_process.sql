-- Job process flow and proof corrections.
--
-- The nine process steps of a job live in the job's 製版流程 row (job order entry owns
-- it). 製版校正 keeps, one row per job, the times of the up to four proof rounds of
-- step 7 (校正) and an explanation of them; whether each round took place and its
-- remark stay in 製版流程 (校正1-4, 校正備註1-4).

CREATE TABLE "製版校正" (
    "工單單號" TEXT NOT NULL CHECK (length("工單單號") > 0),   -- 9
    "開始1"    TEXT,      -- 12; a stamp "MM/DD-hh:nn"
    "開始2"    TEXT,      -- 12
    "開始3"    TEXT,      -- 12
    "開始4"    TEXT,      -- 12
    "結束1"    TEXT,      -- 12
    "結束2"    TEXT,      -- 12
    "結束3"    TEXT,      -- 12
    "結束4"    TEXT,      -- 12
    "耗時1"    TEXT,      -- duration text such as 2時15分
    "耗時2"    TEXT,
    "耗時3"    TEXT,
    "耗時4"    TEXT,
    "分1"      INTEGER,   -- duration in whole minutes
    "分2"      INTEGER,
    "分3"      INTEGER,
    "分4"      INTEGER,
    "說明2"    TEXT,      -- 255
    PRIMARY KEY ("工單單號")
);
