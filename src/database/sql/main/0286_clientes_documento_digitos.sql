-- The CPF/CNPJ column keeps digits only, as the register's masks store it. Customers saved while
-- the field let the masks' points, slash, dash or blanks through keep just the digits of a whole
-- CPF (11) or CNPJ (14); any other text (letters, commas, other lengths) is left for a person: the
-- register points it out when its field is left. The value is the same document, so no change-log
-- row is written.
UPDATE TAB_CAD_CLI
SET CM_CNPJ_CLI = REPLACE(REPLACE(REPLACE(REPLACE(CM_CNPJ_CLI, '.', ''), '/', ''), '-', ''), ' ', '')
WHERE CM_CNPJ_CLI SIMILAR TO '[0-9./ \-]+' ESCAPE '\'
  AND CM_CNPJ_CLI NOT SIMILAR TO '[0-9]+'
  AND CHAR_LENGTH(REPLACE(REPLACE(REPLACE(REPLACE(CM_CNPJ_CLI, '.', ''), '/', ''), '-', ''), ' ', '')) IN (11, 14);
