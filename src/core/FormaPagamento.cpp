#include "core/FormaPagamento.h"

namespace {

// The one table of the payment kinds' stored codes.
const CodigoEnum::TPar<TFormaPagamento> kTabelaFormaPagamento[] = {
    {TFormaPagamento::Dinheiro, "DIN"}, {TFormaPagamento::Cartao, "CAR"},    {TFormaPagamento::Cheque, "CHQ"},
    {TFormaPagamento::Boleto, "BLT"},   {TFormaPagamento::Vale, "VAL"},      {TFormaPagamento::Previsto, "PRV"},
    {TFormaPagamento::Deposito, "DEP"}, {TFormaPagamento::Troco, "TRC"},     {TFormaPagamento::Duplicata, "DPL"},
};

} // namespace

QString Codigo(TFormaPagamento forma)
{
    return CodigoEnum::CodigoDaTabela(forma, kTabelaFormaPagamento);
}

TFormaPagamento StrToFormaPagamento(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaFormaPagamento);
}

QStringList TodosCodigosFormaPagamento()
{
    QStringList r;
    for (const CodigoEnum::TPar<TFormaPagamento>& p : kTabelaFormaPagamento)
        r << QLatin1String(p.Codigo);
    return r;
}
