-- A purchase entry counts its saves from the editor, so that a station saving an entry that
-- another one saved since it was opened is refused instead of writing over lines it never saw.
ALTER TABLE TAB_CAD_NF ADD CM_VER_ENT INTEGER DEFAULT 0;
