#include "core/StatusDocumento.h"

namespace {

// The one table of each family's stored codes.
const CodigoEnum::TPar<TStatusDocumento> kTabelaStatusDocumento[] = {
    {TStatusDocumento::EmAberto, "EM ABERTO"}, {TStatusDocumento::Carteira, "CARTEIRA"},
    {TStatusDocumento::Caixa, "CAIXA"},        {TStatusDocumento::Faturada, "FATURADA"},
    {TStatusDocumento::Quitada, "QUITADA"},    {TStatusDocumento::Cancelada, "CANCELADA"},
};

const CodigoEnum::TPar<TStatusCurto> kTabelaStatusCurto[] = {
    {TStatusCurto::Carteira, "CART"},
    {TStatusCurto::EmAberto, "ABERTO"},
    {TStatusCurto::Caixa, "CAIX"},
};

const CodigoEnum::TPar<TStatusEntrada> kTabelaStatusEntrada[] = {
    {TStatusEntrada::EmAberto, "EM ABERTO"},
    {TStatusEntrada::ContaAPagar, "CONTA A PAGAR"},
    {TStatusEntrada::Faturada, "FATURADA"},
    {TStatusEntrada::Quitada, "QUITADA"},
};

const CodigoEnum::TPar<TStatusVale> kTabelaStatusVale[] = {
    {TStatusVale::Emitido, "EMITIDO"},
    {TStatusVale::Utilizado, "UTILIZADO"},
    {TStatusVale::Cancelado, "CANCELADO"},
};

const CodigoEnum::TPar<TStatusCredFornec> kTabelaStatusCredFornec[] = {
    {TStatusCredFornec::Disponivel, "DISPONÍVEL"},
    {TStatusCredFornec::Utilizado, "UTILIZADO"},
};

const CodigoEnum::TPar<TStatusDiaCaixa> kTabelaStatusDiaCaixa[] = {
    {TStatusDiaCaixa::Aberto, "ABERTO"},
    {TStatusDiaCaixa::Fechado, "FECHADO"},
};

const CodigoEnum::TPar<TStatusDevolucao> kTabelaStatusDevolucao[] = {
    {TStatusDevolucao::Aberto, "ABERTO"},
    {TStatusDevolucao::Pagamento, "PAGAMENTO"},
    {TStatusDevolucao::Concluida, "CONCLUIDA"},
};

const CodigoEnum::TPar<TStatusConta> kTabelaStatusConta[] = {
    {TStatusConta::EmAberto, "EM ABERTO"},
    {TStatusConta::Pago, "PAGO"},
};

const CodigoEnum::TPar<TStatusParcelaEmprestimo> kTabelaStatusParcelaEmprestimo[] = {
    {TStatusParcelaEmprestimo::EmAberto, "EM ABERTO"},
    {TStatusParcelaEmprestimo::Pago, "PAGO"},
};

const CodigoEnum::TPar<TTipoParcelaEmprestimo> kTabelaTipoParcelaEmprestimo[] = {
    {TTipoParcelaEmprestimo::DescontoEmFolha, "DESC. EM FOLHA"},
};

const CodigoEnum::TPar<TStatusPedido> kTabelaStatusPedido[] = {
    {TStatusPedido::Preparando, "PREPARANDO"},
    {TStatusPedido::Criado, "CRIADO"},
    {TStatusPedido::Enviado, "ENVIADO"},
    {TStatusPedido::AguardandoEntrega, "AGUARDANDO ENTREGA"},
    {TStatusPedido::Cancelado, "CANCELADO"},
};

template <typename E, std::size_t N>
void acrescentaStatusDocumento(QStringList& r, const CodigoEnum::TPar<E> (&tabela)[N])
{
    for (const CodigoEnum::TPar<E>& p : tabela)
        if (!r.contains(QString::fromUtf8(p.Codigo)))
            r << QString::fromUtf8(p.Codigo);
}

} // namespace

QString SqlValorCarteiraOs(const QString& sAlias)
{
    return QStringLiteral("IIF(COALESCE(%1CM_COD_SEG, 0) > 0, %1CM_FRAN_QUIA, %1CM_VAL_TOT)").arg(sAlias);
}

QString Codigo(TStatusDocumento status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusDocumento); }
QString Codigo(TStatusPedido status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusPedido); }
QString Codigo(TStatusCurto status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusCurto); }
bool StatusCorrigivel(const QString& st)
{
    return st == Codigo(TStatusDocumento::Caixa) || st == Codigo(TStatusDocumento::Carteira) ||
           st == Codigo(TStatusDocumento::Faturada) || st == Codigo(TStatusDocumento::Quitada);
}

QString StatusGravavel(const QString& st)
{
    if (st == Codigo(TStatusDocumento::EmAberto))
        return Codigo(TStatusCurto::EmAberto);
    if (st == Codigo(TStatusDocumento::Carteira))
        return Codigo(TStatusCurto::Carteira);
    if (st == Codigo(TStatusDocumento::Caixa))
        return Codigo(TStatusCurto::Caixa);
    return st;
}

QString Codigo(TStatusEntrada status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusEntrada); }
QString Codigo(TStatusVale status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusVale); }
// Its first code carries an accent, which the shared table reader (Latin-1 codes) would not keep.
QString Codigo(TStatusCredFornec status)
{
    for (const auto& p : kTabelaStatusCredFornec)
        if (p.Valor == status)
            return QString::fromUtf8(p.Codigo);
    return QString();
}
QString Codigo(TStatusDiaCaixa status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusDiaCaixa); }
QString Codigo(TStatusDevolucao status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusDevolucao); }
QString Codigo(TStatusConta status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusConta); }
QString Codigo(TStatusParcelaEmprestimo status) { return CodigoEnum::CodigoDaTabela(status, kTabelaStatusParcelaEmprestimo); }
QString Codigo(TTipoParcelaEmprestimo tipo) { return CodigoEnum::CodigoDaTabela(tipo, kTabelaTipoParcelaEmprestimo); }

TStatusDocumento StrToStatusDocumento(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusDocumento);
}
TStatusCurto StrToStatusCurto(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusCurto);
}
TStatusEntrada StrToStatusEntrada(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusEntrada);
}
TStatusVale StrToStatusVale(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusVale);
}
TStatusDiaCaixa StrToStatusDiaCaixa(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusDiaCaixa);
}
TStatusDevolucao StrToStatusDevolucao(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusDevolucao);
}
TStatusConta StrToStatusConta(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusConta);
}
TStatusParcelaEmprestimo StrToStatusParcelaEmprestimo(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaStatusParcelaEmprestimo);
}
TTipoParcelaEmprestimo StrToTipoParcelaEmprestimo(bool& ok, const QString& texto)
{
    return CodigoEnum::ValorDaTabela(ok, texto, kTabelaTipoParcelaEmprestimo);
}

QStringList TodosCodigosStatus()
{
    QStringList r;
    acrescentaStatusDocumento(r, kTabelaStatusDocumento);
    acrescentaStatusDocumento(r, kTabelaStatusCurto);
    acrescentaStatusDocumento(r, kTabelaStatusEntrada);
    acrescentaStatusDocumento(r, kTabelaStatusVale);
    acrescentaStatusDocumento(r, kTabelaStatusCredFornec);
    acrescentaStatusDocumento(r, kTabelaStatusDiaCaixa);
    acrescentaStatusDocumento(r, kTabelaStatusDevolucao);
    acrescentaStatusDocumento(r, kTabelaStatusConta);
    acrescentaStatusDocumento(r, kTabelaStatusParcelaEmprestimo);
    acrescentaStatusDocumento(r, kTabelaTipoParcelaEmprestimo);
    return r;
}
