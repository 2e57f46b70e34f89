#include "staff/Emprestimos.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/EmprestimosFuncionario.h"
#include "posting/Querys1.h"

#include <QSqlQuery>

namespace {

const char* const kPagoNaoApaga =
    "Não é possível apagar um pagamento com situação: PAGO.\rPara apagar faça o seguinte:\r1. Acesse a aba HISTORICO\r"
    "2. Apague o lançamento que possui esse \"DESCONTO EM FOLHA\".\r3. Retorne a essa aba (EMPRÉSTIMO)\r"
    "4. Apague o pagamento, que agora, ficou com a situação EM ABERTO";

} // namespace

TEmprestimos::TLista TEmprestimos::Lista(int iCodFun, TFiltro filtro) const
{
    TLista r;
    QString sql = QStringLiteral("SELECT E.CM_COD_EMPRESTIMO_FUN, E.CM_DATA, E.CM_VALOR, E.CM_SALDO, E.CM_STATUS, B.CM_NOME_CTA, E.CM_HISTORICO "
                                 "FROM TAB_EMPRESTIMO_FUN E LEFT JOIN TAB_CAD_BCO B ON B.CM_COD_BCO = E.CM_COD_BCO WHERE E.CM_COD_FUN = ?");
    QVariantList v{iCodFun};
    if (filtro != TFiltro::Todos) {
        sql += QStringLiteral(" AND E.CM_STATUS = ?");
        v << (filtro == TFiltro::Ativo ? QStringLiteral("ATIVO") : QStringLiteral("FINALIZADO"));
    }
    sql += QStringLiteral(" ORDER BY E.CM_DATA, E.CM_COD_EMPRESTIMO_FUN");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TEmprestimo e{q.value(0).toInt(), q.value(1).toDate(), TCentavos::DeColuna(q.value(2)), TCentavos::DeColuna(q.value(3)),
                      q.value(4).toString().trimmed(), q.value(5).toString().trimmed(), q.value(6).toString()};
        r.emprestado += e.valor;
        r.aDescontar += e.saldo;
        r.emprestimos << e;
    }
    return r;
}

QList<TEmprestimos::TParcela> TEmprestimos::Parcelas(int iCodEmprest) const
{
    QList<TParcela> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PGT_EMPRESTIMO_FUN, CM_DATA, CM_VALOR, CM_STATUS, CM_TIPO FROM TAB_PGT_EMPRESTIMO_FUN "
                                               "WHERE CM_COD_EMPRESTIMO_FUN = ? ORDER BY CM_DATA DESC, CM_COD_PGT_EMPRESTIMO_FUN DESC"),
                                {iCodEmprest});
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toDate(), TCentavos::DeColuna(q.value(2)), q.value(3).toString().trimmed(),
                  q.value(4).toString().trimmed()});
    return r;
}

TCentavos TEmprestimos::Saldo(int iCodEmprest) const
{
    return TCentavos::DeColuna(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {iCodEmprest}));
}

int TEmprestimos::Novo(int iCodFun, const QDate& data, double dValor, int iCodBco, const QString& sHistorico)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodBco < 1 || !Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_CAD_BCO WHERE CM_COD_BCO = ?"), {iCodBco}).isValid()) {
        msg.Aviso(s("Necessário definir o Banco/Conta debitado."));
        return -1;
    }
    const TCentavos valor = TCentavos::DeReais(dValor);
    if (!valor.Positivo()) {
        msg.Aviso(s("O valor emprestado deve ser maior que zero."));
        return -1;
    }
    QSqlDatabase db = m_p.DBAUTO();
    TUnitOfWork u(db);
    const int k = TEmprestimosFuncionario(m_p).Insere(iCodFun, data.isValid() ? data : m_p.DataServidor(), valor, iCodBco, sHistorico);
    if (k <= 0) {
        msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
        return -1;
    }
    // The money leaves the account with the loan, in the same unit of work.
    TFrmQuerys1::De(m_p).LancaEmprestimoFunc(k);
    u.Confirma();
    return k;
}

bool TEmprestimos::Apaga(int iCodEmprest)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodEmprest <= 0) {
        msg.Aviso(s("Nenhum empréstimo selecionado."));
        return false;
    }
    if (!Parcelas(iCodEmprest).isEmpty()) {
        msg.Aviso(s("Esse empréstimo possui pagamentos, portanto, não pode ser apagado."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar esse empréstimo?")))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    // An instalment made meanwhile on another station keeps the loan.
    if (TEmprestimosFuncionario(m_p).ApagaSemParcelas(iCodEmprest) != 1) {
        msg.Aviso(s("Esse empréstimo possui pagamentos, portanto, não pode ser apagado."));
        return false;
    }
    u.Confirma();
    return true;
}

bool TEmprestimos::TemSaldoAPagar(int iCodEmprest)
{
    if (iCodEmprest <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum empréstimo selecionado."));
        return false;
    }
    if (!Saldo(iCodEmprest).Positivo()) {
        m_p.Mensagens().Aviso(s("Empréstimo selecionado não possui saldo a pagar."));
        return false;
    }
    return true;
}

int TEmprestimos::insereParcela(int iCodEmprest, int iCodFun, const QDate& data, TCentavos valor)
{
    return TEmprestimosFuncionario(m_p).InsereParcela(iCodEmprest, iCodFun, data, valor);
}

int TEmprestimos::NovaParcela(int iCodEmprest, const QDate& data, double dValor)
{
    if (!TemSaldoAPagar(iCodEmprest))
        return -1;
    const TCentavos valor = TCentavos::DeReais(dValor);
    // An instalment of nothing, or a negative one, would raise the balance it is meant to lower.
    if (!valor.Positivo()) {
        m_p.Mensagens().Aviso(s("Valor do pagamento incorreto. Verifique"));
        return -1;
    }
    const int iCodFun =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {iCodEmprest}).toInt();
    TUnitOfWork u(m_p.DBAUTO());
    const int k = insereParcela(iCodEmprest, iCodFun, data, valor);
    if (k <= 0) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente."));
        return -1;
    }
    u.Confirma();
    VerificaEmprestimo(iCodEmprest);
    return k;
}

std::vector<TCentavos> TEmprestimos::Plano(TCentavos saldo, int n)
{
    if (n < 1 || n > saldo.Centavos())
        return {};
    return saldo.Reparte(n);
}

QString TEmprestimos::TextoPlano(TCentavos saldo, const QString& sQuantidade)
{
    bool ok = false;
    const int n = sQuantidade.trimmed().toInt(&ok);
    const auto plano = ok ? Plano(saldo, n) : std::vector<TCentavos>{};
    if (plano.empty())
        return QStringLiteral("#ERRO");
    return QStringLiteral(" %1x R$%2").arg(n).arg(plano.front().Texto());
}

QList<QDate> TEmprestimos::Datas(const QDate& primeira, int n)
{
    QList<QDate> r;
    QDate d = primeira;
    for (int i = 0; i < n; ++i) {
        r << d;
        d = d.addMonths(1); // from the one before, so 31/01 gives 28/02 and then the 28th
    }
    return r;
}

bool TEmprestimos::Parcela(int iCodEmprest, const QString& sQuantidade, const QDate& primeira)
{
    IMensagens& msg = m_p.Mensagens();
    if (!TemSaldoAPagar(iCodEmprest))
        return false;
    const TCentavos saldo = Saldo(iCodEmprest);
    bool ok = false;
    const int n = sQuantidade.trimmed().toInt(&ok);
    const auto plano = ok ? Plano(saldo, n) : std::vector<TCentavos>{};
    if (plano.empty()) {
        msg.Aviso(s("A quantidade de parcelas está incorreta."), kPergunta);
        return false;
    }
    if (!msg.Pergunta(s("Deseja lançar o parcelamento?")))
        return false;
    const int iCodFun =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_FUN FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {iCodEmprest}).toInt();
    const QList<QDate> datas = Datas(primeira, n);
    TUnitOfWork u(m_p.DBAUTO());
    for (int i = 0; i < n; ++i)
        if (insereParcela(iCodEmprest, iCodFun, datas.at(i), plano.at(static_cast<size_t>(i))) <= 0) {
            msg.Aviso(s("Não foi possível salvar o registro. Tente novamente."));
            return false;
        }
    u.Confirma();
    return true;
}

bool TEmprestimos::ApagaParcela(int iCodParcela)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodParcela <= 0) {
        msg.Aviso(s("Nenhum pagamento selecionado."));
        return false;
    }
    const auto status = [this, iCodParcela] {
        return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STATUS FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"),
                             {iCodParcela})
            .toString()
            .trimmed();
    };
    bool bStatus = false;
    if (StrToStatusParcelaEmprestimo(bStatus, status()) == TStatusParcelaEmprestimo::Pago && bStatus) {
        msg.Aviso(s(kPagoNaoApaga));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar o pagamento selecionado?")))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    // A payment posted meanwhile took it: it stays.
    if (TEmprestimosFuncionario(m_p).ApagaParcelaAberta(iCodParcela) != 1) {
        msg.Aviso(s(kPagoNaoApaga));
        return false;
    }
    u.Confirma();
    return true;
}

bool TEmprestimos::ApagaAbertas(int iCodEmprest)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodEmprest <= 0 || Parcelas(iCodEmprest).isEmpty()) {
        msg.Aviso(s("Nenhum pagamento selecionado."));
        return false;
    }
    if (!msg.Pergunta(s("Deseja apagar todos os pagamentos EM ABERTO desse empréstimo?")))
        return false;
    TUnitOfWork u(m_p.DBAUTO());
    TEmprestimosFuncionario(m_p).ApagaParcelasAbertas(iCodEmprest);
    u.Confirma();
    return true;
}

bool TEmprestimos::AlteraData(int iCodParcela, const QDate& data)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodParcela <= 0) {
        msg.Aviso(s("Nenhum pagamento selecionado."));
        return false;
    }
    if (!data.isValid())
        return false;
    if (TEmprestimosFuncionario(m_p).AlteraDataParcelaAberta(iCodParcela, data) != 1) {
        msg.Aviso(s("Não é possível alterar um pagamento com situação: PAGO."));
        return false;
    }
    return true;
}

bool TEmprestimos::AlteraValor(int iCodParcela)
{
    IMensagens& msg = m_p.Mensagens();
    if (iCodParcela <= 0) {
        msg.Aviso(s("Nenhum pagamento selecionado."));
        return false;
    }
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_VALOR, CM_STATUS FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {iCodParcela});
    if (!q.next())
        return false;
    bool bStatus = false;
    if (StrToStatusParcelaEmprestimo(bStatus, q.value(1).toString()) == TStatusParcelaEmprestimo::Pago && bStatus) {
        msg.Aviso(s("Não é possível alterar um pagamento com situação: PAGO."));
        return false;
    }
    const double atual = TCentavos::DeColuna(q.value(0)).Reais();
    q.finish();
    double valor = 0;
    if (!msg.InformeValorCancelavel(m_p, atual, valor) || !TCentavos::DeReais(valor).Positivo())
        return false;
    if (TEmprestimosFuncionario(m_p).AlteraValorParcelaAberta(iCodParcela, TCentavos::DeReais(valor)) != 1) {
        msg.Aviso(s("Não é possível alterar um pagamento com situação: PAGO."));
        return false;
    }
    return true;
}

void TEmprestimos::VerificaEmprestimo(int iCodEmprest)
{
    TCentavos soma;
    for (const TParcela& p : Parcelas(iCodEmprest))
        soma += p.valor;
    const TCentavos valor = TCentavos::DeColuna(
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_VALOR FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {iCodEmprest}));
    if (valor < soma)
        m_p.Mensagens().Aviso(s("Foram lançados pagamentos que somam um valor superior ao do empréstimo."));
}
