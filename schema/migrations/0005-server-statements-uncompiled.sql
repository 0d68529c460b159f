-- The server compiles a statement to machine code when its planner's estimate of the work
-- passes a threshold. The payables lists' estimates pass it (the billing month's expression
-- counts its vendor read at each of its uses), and compiling took longer than running them:
-- 150 ms of a count of 350. The suite's statements are short reads and writes, so this
-- database runs them without it. An account that may not change the database's settings
-- leaves it as it is.
-- engine: postgresql
do $$
begin
    execute format('alter database %I set jit = off', current_database());
exception when insufficient_privilege then
    null;
end
$$;
-- engine: all
