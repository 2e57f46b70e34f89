#pragma once
// The kinds of printout the report modules share, their values in this order.

// What a report module does with its report.
enum class TtipoRelatorios { tpImprimir, tpGerarPDF, tpPorMail };

// The service-order layouts.
enum class ImpOS { OSInteira, OSEconomica, OSInterna, OSReduzida, OSSeguradora };

// The sale printouts.
enum class ImpVnd { VendaCli, OrcamentoCli, VendaBalcao, OrcamentoBalcao };

// The service-order reports.
enum class ImpRelatOS { RelatOS, RelatOSDet, HistVec, HistVecPlaca };

// The sales control report.
enum class ImpCtrVndCli { CtrVnd, CtrVndDet };
