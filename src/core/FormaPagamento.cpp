#include "core/FormaPagamento.h"

namespace {

// The one table of the payment kinds' stored codes.
const CodigoEnum::TPar<TFormaPagamento> kTabelaFormaPagamento[] = {
    {TFormaPagamento::Dinheiro, "DIN"}, {TFormaPagamento::Cartao, "CAR"},    {TFormaPagamento::Cheque, "CHQ"},
    {TFormaPagamento::Boleto, "BLT"},   {TFormaPagamento::Vale, "VAL"},      {TFormaPagamento::Previsto, "PRV"},
    {TFormaPagamento::Deposito, "DEP"}, {TFormaPagamento::Troco, "TRC"},     {TFormaPagamento::Duplicata, "DPL"},
};

const CodigoEnum::TPar<TLimiteCartao> kTabelaLimiteCartao[] = {
    {TLimiteCartao::Debito, "CAD"},
    {TLimiteCartao::Credito, "CAC"},
};

const CodigoEnum::TPar<TFormaPagtoFornecedor> kTabelaFormaPagtoFornecedor[] = {
    {TFormaPagtoFornecedor::Credito, "CRD"},
    {TFormaPagtoFornecedor::CartaoCredito, "CCR"},
    {TFormaPagtoFornecedor::ChequeTerceiro, "TER"},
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

QString Codigo(TLimiteCartao limite)
{
    return CodigoEnum::CodigoDaTabela(limite, kTabelaLimiteCartao);
}

QString Codigo(TFormaPagtoFornecedor forma)
{
    return CodigoEnum::CodigoDaTabela(forma, kTabelaFormaPagtoFornecedor);
}

TLimiteCartao StrToLimiteCartao(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaLimiteCartao);
}

TFormaPagtoFornecedor StrToFormaPagtoFornecedor(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaFormaPagtoFornecedor);
}

QStringList TodosCodigosLimiteEFornecedor()
{
    QStringList r;
    for (const CodigoEnum::TPar<TLimiteCartao>& p : kTabelaLimiteCartao)
        r << QLatin1String(p.Codigo);
    for (const CodigoEnum::TPar<TFormaPagtoFornecedor>& p : kTabelaFormaPagtoFornecedor)
        r << QLatin1String(p.Codigo);
    return r;
}
