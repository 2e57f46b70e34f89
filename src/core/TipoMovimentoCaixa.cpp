#include "core/TipoMovimentoCaixa.h"

namespace {

// The one table of the movement kinds' stored codes.
const CodigoEnum::TPar<TTipoMovimentoCaixa> kTabelaTipoMovimentoCaixa[] = {
    {TTipoMovimentoCaixa::Suprimento, "REF"},
    {TTipoMovimentoCaixa::Troco, "DTR"},
    {TTipoMovimentoCaixa::SangriaDinheiro, "SDIN"},
    {TTipoMovimentoCaixa::SangriaCartao, "SCAR"},
    {TTipoMovimentoCaixa::SangriaCheque, "SCHQ"},
    {TTipoMovimentoCaixa::SangriaBoleto, "SBLT"},
    {TTipoMovimentoCaixa::SangriaCarteira, "SCSG"},
    {TTipoMovimentoCaixa::Carteira, "CSG"},
    {TTipoMovimentoCaixa::Desconto, "DES"},
    {TTipoMovimentoCaixa::DescontoOrcamento, "DEO"},
    {TTipoMovimentoCaixa::EstornoDinheiro, "DDI"},
    {TTipoMovimentoCaixa::EstornoCheque, "DCH"},
    {TTipoMovimentoCaixa::EstornoCartao, "DCA"},
    {TTipoMovimentoCaixa::EstornoBoleto, "DBL"},
    {TTipoMovimentoCaixa::EstornoCarteira, "DCS"},
    {TTipoMovimentoCaixa::FechamentoCaixa, "FCXA"},
};

} // namespace

QString Codigo(TTipoMovimentoCaixa tipo)
{
    return CodigoEnum::CodigoDaTabela(tipo, kTabelaTipoMovimentoCaixa);
}

TTipoMovimentoCaixa StrToTipoMovimentoCaixa(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaTipoMovimentoCaixa);
}

QStringList TodosCodigosTipoMovimentoCaixa()
{
    QStringList r;
    for (const CodigoEnum::TPar<TTipoMovimentoCaixa>& p : kTabelaTipoMovimentoCaixa)
        r << QLatin1String(p.Codigo);
    return r;
}
