-- "Novo" stores an order at once, without a number, and its product lines take their stock out
-- as they are typed. A program that ends without saving or discarding it (killed, the power
-- gone) left such a draft that nobody showed or removed. The draft now carries the computer and
-- the process that made it, so that station's next start, or its next opening of the order
-- window, knows a draft whose program is gone and removes it as "Cancelar" would.
ALTER TABLE TAB_CAD_OS ADD CM_PC_NOVO VARCHAR(50), ADD CM_PID_NOVO INTEGER;
