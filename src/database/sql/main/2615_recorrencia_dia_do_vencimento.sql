-- The day of the month a repeating entry falls due on, kept apart from its next due date: a
-- month too short for it (the 31st in February) takes its last day, and the month after is due
-- on the kept day again. Null: the day of the next due date.
ALTER TABLE TAB_RECORRENCIA ADD CM_DIA_VENC SMALLINT;
