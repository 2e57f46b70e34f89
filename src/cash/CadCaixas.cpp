/*
 * Configures a generic TCadastro over TAB_CAD_CXA with the rules for cash registers and adds the
 * actions of the grid menu. The hooks set in the constructor fill in a new row and tidy it before
 * each save. The menu actions work on the list's current row: they save pending edits first, ask
 * the user, and consult the database again because other stations may have changed the register.
 * MarcarInativo and Reativar both end in mudaAtividade, which writes the change and reads the list
 * again.
 */
#include "cash/CadCaixas.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
const QString kDesCadCaixas = QStringLiteral("CM_DES_CXA");
const QString kPodeAbrirCadCaixas = QStringLiteral("CM_URS_PODE_ABRIR");
const QString kStatusCadCaixas = QStringLiteral("CM_STA_TUS");
const QString kAtivoCadCaixas = QStringLiteral("CM_INA_TVO");
} // namespace

TCadCaixas::TCadCaixas(TDMPrincipal& principal)
    : m_p(principal),
      m_cad(principal, TDefCadastro{QStringLiteral("TAB_CAD_CXA"),
                                    QStringLiteral("CM_COD_CXA"),
                                    {kDesCadCaixas, kPodeAbrirCadCaixas},
                                    QStringLiteral("CM_COD_CXA"),
                                    QStringLiteral("COALESCE(CM_AUTOMATICO, 'N') <> 'S' AND (CM_INA_TVO = 'A' OR CAST(:TODOS AS INTEGER) = 1)"),
                                    {{QStringLiteral("TODOS"), 0}},
                                    {kStatusCadCaixas, kAtivoCadCaixas}})
{
    m_cad.Obrigatorio(kDesCadCaixas, s("A descrição do caixa deve ser preenchida."));
    m_cad.SemRepetir(kDesCadCaixas,
                     s("Essa descrição de caixa já foi utilizada. O programa não permite dois caixas com a mesma descrição."));
    m_cad.PerguntaFechar = s("Deseja salvar as alterações no cadastro de caixas?");
    // A new register starts closed, active and open to anyone, which is the state the conditional
    // update of TAbreCaixa::AbrirCaixa requires. TCaixaDoDia::OfereceAbertura relies on this: it
    // fills in only the description and opens the register straight away.
    m_cad.AposInserir = [](TCadastro& c) {
        c.DefineValor(kStatusCadCaixas, QStringLiteral("F"));
        c.DefineValor(kAtivoCadCaixas, QStringLiteral("A"));
        c.DefineValor(kPodeAbrirCadCaixas, -1);
    };
    m_cad.AntesDeSalvar = [](TCadastro& c) {
        // The description is kept trimmed, so the rule compares what the user sees.
        const QString sDes = c.Valor(kDesCadCaixas).toString();
        // Written back only when trimming changes something: " CAIXA 02 " becomes "CAIXA 02",
        // while a description already trimmed is left untouched.
        if (sDes.trimmed() != sDes)
            c.DefineValor(kDesCadCaixas, sDes.trimmed());
        if (c.Valor(kPodeAbrirCadCaixas).isNull())
            c.DefineValor(kPodeAbrirCadCaixas, -1);
        return QString();
    };
}

void TCadCaixas::OcultaInativos(bool bOcultar)
{
    m_ocultar = bOcultar;
    m_cad.DefineParametro(QStringLiteral("TODOS"), bOcultar ? 0 : 1);
    m_cad.Abre();
}

QList<QPair<int, QString>> TCadCaixas::Usuarios()
{
    // The first entry has the same -1 that new rows receive, so the default always has a text to
    // show.
    QList<QPair<int, QString>> r{{-1, QStringLiteral("TODOS")}};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_USR, CM_LOG_USR FROM TAB_CAD_USR "
                                                             "WHERE CM_COD_USR > 0 ORDER BY CM_LOG_USR"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return r;
}

// At most one entry is enabled. An open register can only be closed, even if it is marked
// inactive; a closed one can be deactivated or reactivated, depending on its activity.
TCadCaixas::TMenu TCadCaixas::Menu() const
{
    TMenu m;
    if (m_cad.Chave() <= 0)
        return m;
    // Whatever is not 'I' counts as active, an empty value included.
    const bool ativo = m_cad.Valor(kAtivoCadCaixas).toString().trimmed() != QLatin1String("I");
    const bool aberto = m_cad.Valor(kStatusCadCaixas).toString().trimmed() == QLatin1String("A");
    m.bFechar = aberto;
    m.bInativo = ativo && !aberto;
    m.bReativar = !ativo && !aberto;
    return m;
}

// Writes nothing to the register or its day: it only decides whether the closing window should
// open and for which day. Callers must tell -1, do nothing, from 0, go ahead without a day.
int TCadCaixas::FecharForcado()
{
    if (m_cad.Pendente() && !m_cad.Salva())
        return -1;
    const int iCodCxa = m_cad.Chave();
    if (iCodCxa <= 0)
        return -1;
    // The status as stored now: another station may have closed it since the list was read.
    const QString status = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"),
                                         {iCodCxa})
                               .toString()
                               .trimmed();
    // The row on screen was out of date, so the list is read again to show the stored status.
    if (status != QLatin1String("A")) {
        m_p.Mensagens().Aviso(s("Esse caixa já está fechado."), kAviso);
        m_cad.Abre();
        return -1;
    }
    if (!m_p.Mensagens().Pergunta(
            s("ATENÇÃO!!! Para fechar o caixa forçadamente, certifique-se que o caixa não se encontra aberto, nesse ou em outro "
              "computador da rede. Só feche o caixa forçadamente caso aconteça algum problema como: queda de luz, problemas na "
              "máquina, etc. Ou se algum técnico da Zavor Informática, recomendar. Deseja fechar o caixa forçadamente?"),
            QStringLiteral("AVISO")))
        return -1;
    const QVariant dia = Sql::Primeiro(m_p.DBAUTO(),
                                       QStringLiteral("SELECT FIRST 1 CM_COD_DIA_CXA FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                                                      "AND CM_STA_TUS = ? ORDER BY CM_COD_DIA_CXA DESC"),
                                       {iCodCxa, Codigo(TStatusDiaCaixa::Aberto)});
    // A register can be marked open with no open day behind it. Returning 0 rather than -1 still
    // lets the caller go ahead with such a register.
    return dia.isValid() ? dia.toInt() : 0;
}

bool TCadCaixas::MarcarInativo()
{
    if (m_cad.Pendente() && !m_cad.Salva())
        return false;
    const int iCodCxa = m_cad.Chave();
    if (iCodCxa <= 0)
        return false;
    if (!m_p.Mensagens().Pergunta(s("Ao marcar um caixa como inativo, ele deixa de aparecer nas listas e relatórios do programa. "
                                    "Deseja marcar esse caixa como inativo?"),
                                  kPergunta))
        return false;
    // The register's latest closing in the older table.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 COALESCE(CM_VAL_CAR_FEC, 0) + COALESCE(CM_VAL_CHQ_FEC, 0) + "
                                               "COALESCE(CM_VAL_CSG_FEC, 0) + COALESCE(CM_VAL_DIN_FEC, 0) "
                                               "FROM TAB_ABR_FEC_CXA WHERE CM_COD_CXA = ? ORDER BY CM_DAT_FEC DESC, CM_COD_CTR DESC"),
                                {iCodCxa});
    // COALESCE keeps one null amount from making the whole sum null. The comparison is in whole
    // cents, so 0.01 counts as 1 and already blocks the change, while a register without a closing
    // here passes.
    if (q.next() && Dinheiro::Centavos(q.value(0)) > 0) {
        m_p.Mensagens().Aviso(s("É necessário fazer uma sangria total do caixa antes de marcá-lo como inativo."), kAviso);
        return false;
    }
    return mudaAtividade(QStringLiteral("A"), QStringLiteral("I"));
}

bool TCadCaixas::Reativar()
{
    if (m_cad.Pendente() && !m_cad.Salva())
        return false;
    // The question is asked only when there is a stored row, because the key is tested first.
    if (m_cad.Chave() <= 0 || !m_p.Mensagens().Pergunta(s("Deseja reativar esse caixa?"), kPergunta))
        return false;
    return mudaAtividade(QStringLiteral("I"), QStringLiteral("A"));
}

// The expected activity and the closed status are part of the update itself, so no other station
// can slip in between a check and the write. If the register was opened while the question was on
// screen, no row matches and the user is told.
bool TCadCaixas::mudaAtividade(const QString& sDe, const QString& sPara)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("UPDATE TAB_CAD_CXA SET CM_INA_TVO = :PARA WHERE CM_COD_CXA = :CXA AND CM_INA_TVO = :DE "
                             "AND CM_STA_TUS = 'F'"));
    q.bindValue(QStringLiteral(":PARA"), sPara);
    q.bindValue(QStringLiteral(":CXA"), m_cad.Chave());
    q.bindValue(QStringLiteral(":DE"), sDe);
    Executa(q);
    const bool mudou = q.numRowsAffected() == 1;
    // Read again on success and on failure alike: a register just deactivated drops out when
    // inactive ones are hidden, and a refused change shows what the other station stored.
    m_cad.Abre();
    if (!mudou)
        m_p.Mensagens().Aviso(s("Esse caixa foi aberto ou alterado em outro computador. Verifique e tente novamente."), kAviso);
    return mudou;
}
