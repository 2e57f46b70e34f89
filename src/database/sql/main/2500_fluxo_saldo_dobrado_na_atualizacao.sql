-- A database kept by an older release holds one month row per change of an entry or transfer
-- (CM_CONEXAO empty): folded here, once, as the update runs, instead of by the first openings of
-- the cash flow (the fold and then the clean-up of the rows it deleted took seconds each). The
-- deleted rows are read once after the update, so the engine clears their old versions then and
-- not under the first station that opens the cash flow:
-- ler depois: TAB_FLUXO_SALDO
EXECUTE PROCEDURE FLUXO_SALDO_COMPACTA;
