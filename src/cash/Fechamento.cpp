#include "cash/Fechamento.h"

#include "core/FormaPagamento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QHash>

TFechamento::TFechamento(TDMPrincipal& principal, int iCodCxa) : m_p(principal), m_cxa(iCodCxa) {}

QString TFechamento::Titulo()
{
    return QStringLiteral("  FECHAMENTO DO CAIXA: ")
           + Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {m_cxa})
                 .toString()
                 .trimmed();
}

TFechamento::TAbertura TFechamento::abertura()
{
    TAbertura a;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_CTR, CM_DAT_ABR, "
                                               "COALESCE(CM_VAL_DIN_ABR, 0), COALESCE(CM_VAL_CAR_ABR, 0), COALESCE(CM_VAL_CHQ_ABR, 0) "
                                               "FROM TAB_ABR_FEC_CXA WHERE CM_COD_CXA = ? ORDER BY CM_COD_CTR DESC"),
                                {m_cxa});
    if (q.next()) {
        a.iCodCtr = q.value(0).toInt();
        a.dAbertura = q.value(1);
        a.iDin = TCentavos::DeColuna(q.value(2));
        a.iCar = TCentavos::DeColuna(q.value(3));
        a.iChq = TCentavos::DeColuna(q.value(4));
    }
    return a;
}

TValoresFechamento TFechamento::Esperado()
{
    const TAbertura a = abertura();
    // The movements since the opening up to now; a register without an opening row counts all
    // of its movements.
    QString sql = QStringLiteral("SELECT CM_TIP_MOV, SUM(CM_VAL_MOV) FROM TAB_MOV_CXA "
                                 "WHERE CM_COD_CXA = ? AND CM_DAT_MOV <= ?");
    QVariantList v{m_cxa, m_p.DataHoraServidor()};
    if (a.iCodCtr > 0 && !a.dAbertura.isNull()) {
        sql += QStringLiteral(" AND CM_DAT_MOV >= ?");
        v << a.dAbertura;
    }
    sql += QStringLiteral(" GROUP BY CM_TIP_MOV");
    QHash<QString, TCentavos> soma;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next())
        soma[q.value(0).toString().trimmed()] += TCentavos::DeColuna(q.value(1));
    using M = TTipoMovimentoCaixa;
    const auto t = [&](TTipoMovimentoCaixa tipo) { return soma.value(Codigo(tipo)); };
    const auto f = [&](TFormaPagamento forma) { return soma.value(Codigo(forma)); };
    TValoresFechamento e;
    e.iDin = a.iDin + f(TFormaPagamento::Dinheiro) + t(M::Suprimento)
             - (t(M::SangriaDinheiro) + t(M::EstornoDinheiro) + t(M::Troco));
    e.iCar = a.iCar + f(TFormaPagamento::Cartao) - (t(M::SangriaCartao) + t(M::EstornoCartao));
    e.iChq = a.iChq + f(TFormaPagamento::Cheque) - (t(M::SangriaCheque) + t(M::EstornoCheque));
    return e;
}

bool TFechamento::leContado(const QString& sTexto, const QString& sNome, TCentavos iEsperado, TCentavos& iContado)
{
    Q_UNUSED(iEsperado);
    const QString t = sTexto.trimmed();
    if (t.isEmpty()) {
        iContado = TCentavos();
        return true;
    }
    double d = 0;
    if (!TEditValor::Converte(t, d)) {
        // An amount that cannot be read stops the close; it is never taken as 0.
        m_p.Mensagens().Aviso(s("O valor em ") + sNome + s(" está incorreto."), kAviso);
        return false;
    }
    iContado = TCentavos::DeReais(d);
    return true;
}

QString TFechamento::nomeAutorizado()
{
    if (m_p.iCodUsado <= 0 || m_p.iCodUsado == m_p.iCodLogado)
        return m_p.sLogado;
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_USR FROM TAB_CAD_USR WHERE CM_COD_USR = ?"), {m_p.iCodUsado})
        .toString();
}

int TFechamento::gravaConferencia(const QString& sOrigem)
{
    QVariantMap p;
    p.insert(QStringLiteral("CXA"), m_cxa);
    p.insert(QStringLiteral("AGORA"), m_p.DataHoraServidor());
    p.insert(QStringLiteral("TIPO"), Codigo(TTipoMovimentoCaixa::FechamentoCaixa));
    p.insert(QStringLiteral("ORI"), sOrigem);
    p.insert(QStringLiteral("USR"), m_p.iCodUsado);
    p.insert(QStringLiteral("LOG"), nomeAutorizado().left(50));
    const int chave = m_p.InsereIncrementa(
        QStringLiteral("TAB_MOV_CXA"), QStringLiteral("CM_COD_MOV"),
        QStringLiteral("INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_DAT_CAD_MOV, CM_TIP_MOV, CM_VAL_MOV, "
                       "CM_ORI_MOV, CM_COD_USR, CM_LOG_IN) VALUES (:CHAVE, :CXA, :AGORA, :AGORA, :TIPO, 0, :ORI, :USR, :LOG)"),
        p);
    if (chave <= 0)
        throw TErroBanco(s("Não foi possível salvar o movimento do caixa."));
    return chave;
}

bool TFechamento::fechaCaixa(const TValoresFechamento& esperado, const TValoresFechamento& dif, const QString& sOrigem)
{
    const TAbertura a = abertura();
    TUnitOfWork unidade(m_p.DBAUTO());
    // The register first: only one close takes it from open to closed.
    QSqlQuery toma = Sql::Consulta(m_p.DBAUTO(),
                                   QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'A'"),
                                   {m_cxa});
    if (toma.numRowsAffected() != 1) {
        toma.finish();
        m_p.Mensagens().Aviso(s("Esse caixa já está fechado."), kAviso);
        return false;
    }
    gravaConferencia(sOrigem);
    // Only an opening not closed yet is completed: an older closing is never written over.
    if (a.iCodCtr > 0)
        Sql::Consulta(m_p.DBAUTO(),
                      QStringLiteral("UPDATE TAB_ABR_FEC_CXA SET CM_DAT_FEC = ?, CM_COD_USR_FEC = ?, CM_VAL_DIN_FEC = ?, "
                                     "CM_VAL_CAR_FEC = ?, CM_VAL_CHQ_FEC = ?, CM_VAL_DIF_DIN = ?, CM_VAL_DIF_CAR = ?, "
                                     "CM_VAL_DIF_CHQ = ?, CM_VAL_CSG_FEC = 0, CM_VAL_DIF_CSG = 0 "
                                     "WHERE CM_COD_CTR = ? AND CM_DAT_FEC IS NULL"),
                      {m_p.DataHoraServidor(), m_p.iCodUsado, esperado.iDin.ParaColuna(), esperado.iCar.ParaColuna(),
                       esperado.iChq.ParaColuna(), dif.iDin.ParaColuna(), dif.iCar.ParaColuna(),
                       dif.iChq.ParaColuna(), a.iCodCtr});
    unidade.Confirma();
    return true;
}

TFechamento::TFim TFechamento::Fecha(const QString& sDin, const QString& sCar, const QString& sChq, TValoresFechamento& dif)
{
    dif = {};
    if (!m_p.TemAutorizacao(kTelaFechar))
        return TFim::Parado;
    const TValoresFechamento esperado = Esperado();
    TValoresFechamento contado;
    if (!leContado(sCar, s("CARTÃO"), esperado.iCar, contado.iCar) || !leContado(sDin, s("DINHEIRO"), esperado.iDin, contado.iDin)
        || !leContado(sChq, s("CHEQUE"), esperado.iChq, contado.iChq))
        return TFim::Parado;
    dif.iDin = esperado.iDin - contado.iDin;
    dif.iCar = esperado.iCar - contado.iCar;
    dif.iChq = esperado.iChq - contado.iChq;

    struct TConfere {
        TCentavos dif;
        const char* aviso;
        const char* origem;
    };
    const TConfere confere[] = {
        {dif.iDin, "Valor em dinheiro não confere.", "CONFERENCIA DE DINHEIRO NAO CONFERE"},
        {dif.iCar, "Valor em cartão não confere.", "CONFERENCIA DE CARTAO NAO CONFERE"},
        {dif.iChq, "Valor em cheque não confere.", "CONFERENCIA DE CHEQUE NAO CONFERE"},
    };
    bool diferenca = false;
    {
        // The checks that failed are a record of this count, kept whatever is decided next.
        TUnitOfWork unidade(m_p.DBAUTO());
        for (const TConfere& c : confere) {
            if (c.dif.Zero())
                continue;
            diferenca = true;
            m_p.Mensagens().Aviso(QString::fromUtf8(c.aviso), kAviso);
            gravaConferencia(QString::fromLatin1(c.origem));
        }
        unidade.Confirma();
    }
    QString origem = QStringLiteral("CONFERENCIA DE CAIXA - OK ");
    if (diferenca) {
        if (!m_p.Mensagens().Pergunta(s("Existe uma diferença no valor de caixa.\nClique em SIM para solicitar que um supervisor de "
                                        "caixa feche o caixa com a diferença.\nClique em NÃO caso queira reconferir os valores "
                                        "digitados."),
                                      kPergunta))
            return TFim::Reconfere;
        if (!m_p.TemAutorizacao(kTelaFecharComDiferenca)) {
            m_p.Mensagens().Aviso(s("Caixa não foi fechado."), kAviso);
            return TFim::Parado;
        }
        origem = s("FECHADO COM DIFERENÇA");
    }
    if (!fechaCaixa(esperado, dif, origem))
        return TFim::Parado;
    m_p.Mensagens().Informacao(s("Caixa fechado com sucesso."), kInformacao);
    return TFim::Fechado;
}
