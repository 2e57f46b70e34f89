-- What the rates window took as the CBS of a year after 2026 was asked for as the reference rate
-- fixed by the Senate: it becomes that year's reference, and the CBS is derived from it.
UPDATE TAB_ALQ_IBSCBS SET CM_ALQ_REF_CBS = CM_ALQ_CBS, CM_ALQ_CBS = NULL
WHERE CM_ANO >= 2027 AND CM_ALQ_CBS IS NOT NULL AND CM_ALQ_REF_CBS IS NULL;
