-- The register's quick search "Tem" draws its candidates from the word suffixes of TAB_PROD_SUF,
-- which hold the texts as stored, while it compares them in capitals. The products that suffixes
-- cannot vouch for are found through these two marks: a searched text holding small letters, and
-- an extra code (CM_COD_PROD1 to 6, which have no suffixes). Both are 0 for almost every product,
-- so the lookup of the 1s is short. The search writes the same expressions.
CREATE INDEX IDX_CAD_PROD_MINUSC ON TAB_CAD_PROD COMPUTED BY (IIF((CM_DES_PROD IS NULL OR CM_DES_PROD = UPPER(CM_DES_PROD)) AND (CM_COD_ORG IS NULL OR CM_COD_ORG = UPPER(CM_COD_ORG)) AND (CM_COD_AUT IS NULL OR CM_COD_AUT = UPPER(CM_COD_AUT)) AND (CM_COD_FOR IS NULL OR CM_COD_FOR = UPPER(CM_COD_FOR)) AND (CM_COD_AUT_LMP IS NULL OR CM_COD_AUT_LMP = UPPER(CM_COD_AUT_LMP)) AND (CM_COD_FOR_LMP IS NULL OR CM_COD_FOR_LMP = UPPER(CM_COD_FOR_LMP)) AND (CM_COD_BAR IS NULL OR CM_COD_BAR = UPPER(CM_COD_BAR)), 0, 1));
CREATE INDEX IDX_CAD_PROD_EXTRAS ON TAB_CAD_PROD COMPUTED BY (IIF(COALESCE(CM_COD_PROD1, '') = '' AND COALESCE(CM_COD_PROD2, '') = '' AND COALESCE(CM_COD_PROD3, '') = '' AND COALESCE(CM_COD_PROD4, '') = '' AND COALESCE(CM_COD_PROD5, '') = '' AND COALESCE(CM_COD_PROD6, '') = '', 0, 1));
