-- Launch tickets. After a sign-in the main program mints a random ticket, keeps only its
-- hash here with the user it was minted for and until when it holds, and hands the ticket to
-- the programs it starts (in their environment). A started program trusts the user named on
-- its command line only when the ticket it was given matches that user here.
CREATE TABLE "登入憑證" (
  "憑證雜湊" TEXT NOT NULL PRIMARY KEY,   -- SHA-256 of the ticket, hex
  "使用者"   TEXT NOT NULL,
  "到期時間" TEXT NOT NULL                -- UTC, yyyy-MM-ddTHH:mm:ss
);
