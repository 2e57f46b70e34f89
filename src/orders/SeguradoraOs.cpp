/*
 * Sets, removes and collects from the insurer of the order held in m_os, with no widgets of its
 * own. The three changes (choosing, removing, deductible) first pass the change guard and then go
 * through gravaComTotais(), which applies them, recomputes the totals and checks the stored column
 * within one unit of work. Receiving changes nothing itself: it decides from the stored order
 * which receipt window to open and reads the order again afterwards. Windows are opened through
 * two replaceable functions, so the rules can run without real dialogs.
 */
#include "orders/SeguradoraOs.h"
#include "context/Escolha.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "orders/Os.h"
#include "orders/RecebimentoOs.h"
#include "orders/SqlLinhasOs.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>

// The default openers read pai when they are called, not here, so the owner may set it after
// construction. Both capture this and must not outlive the object.
TSeguradoraOs::TSeguradoraOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
    EscolheJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props).escolha;
    };
}

int TSeguradoraOs::abre(const QString& sClasse, const Janelas::Propriedades& props) { return AbreJanela(sClasse, props); }

// NULL, 0 and -1 all mean no insurer; -1 is what RetirarSeguradora() writes.
bool TSeguradoraOs::TemSeguradora() const
{
    const QVariant v = m_os.Valor(QStringLiteral("CM_COD_SEG"));
    return m_os.TemOS() && !v.isNull() && v.toInt() > 0;
}

// For display only: a database error gives a blank name instead of an exception. An order without
// an insurer is looked up as -1.
QString TSeguradoraOs::NomeSeguradora() const
{
    if (!m_os.TemOS())
        return QString();
    const QVariant v = m_os.Valor(QStringLiteral("CM_COD_SEG"));
    const int cod = v.isNull() ? -1 : v.toInt();
    try {
        return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = ?"), {cod})
            .toString()
            .trimmed();
    } catch (const TErroBanco&) {
        return QString();
    }
}

// muda runs inside the unit of work and returns false to give up. Its line updates have to be done
// before RecalcOs(), so that the insurer's and customer's shares come from the new payer. On
// failure the order is opened again by the code taken at the start, since m_os may hold another
// state by then.
bool TSeguradoraOs::gravaComTotais(const std::function<bool()>& muda, const QString& sColuna, double dEsperado)
{
    const int cod = m_os.Codigo();
    const bool ok = SqlLinhasOs::EmUnidade(m_p, [&] {
        if (!muda())
            return false;
        // RecalcOs posts the order with its new totals. A refused post leaves it pending, and one
        // that met another station's change reads the order again instead: only the stored
        // column, as this unit of work sees it, tells that the change was written.
        m_os.RecalcOs();
        if (!m_os.TemOS() || m_os.Pendente() || m_os.Codigo() != cod)
            return false;
        // sColuna is put into the SQL text itself, as a column name cannot be a bound parameter.
        // It must be a fixed column name, as the callers here pass.
        const QVariant v =
            Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT %1 FROM TAB_CAD_OS WHERE CM_COD_OS = ?").arg(sColuna), {cod});
        // Both sides are compared as cents, which avoids comparing doubles directly; codes pass
        // through the same conversion. A NULL column counts as not written, so a removal succeeds
        // only when -1 is really stored.
        return v.isValid() && !v.isNull() && Dinheiro::Centavos(v) == Dinheiro::Centavos(dEsperado);
    });
    // Nothing of it stays: the order as stored again.
    if (!ok)
        m_os.Abre(cod);
    return ok;
}

// The guard comes before the question, so the user is not asked to confirm a removal that the
// order's state forbids.
bool TSeguradoraOs::RetirarSeguradora()
{
    if (!TRecebimentoOs::GuardaAlteracao(m_os))
        return false;
    if (!TemSeguradora()) {
        m_p.Mensagens().Aviso(s("Nenhuma seguradora selecionada."), kAviso);
        return false;
    }
    if (!m_p.Mensagens().Pergunta(s("Ao remover a seguradora. Todos os produtos e serviços passarão a ser cobrados do cliente.\r"
                                    "Deseja remover a seguradora selecionada?"),
                                  kPergunta))
        return false;
    const int cod = m_os.Codigo();
    return gravaComTotais(
        [&] {
            // A refused field ends the change before any line is touched.
            if (!m_os.DefineCampo(QStringLiteral("CM_COD_SEG"), -1))
                return false;
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PEC_OS SET CM_COBRADO_DE = 'CLIENTE' WHERE CM_COD_OS = ?"), {cod});
            // Own and outsourced service lines alike.
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_SVC_OS SET CM_COBRADO_DE = 'CLIENTE' WHERE CM_COD_OS = ?"), {cod});
            return true;
        },
        QStringLiteral("CM_COD_SEG"), -1);
}

// Closing the picker without a choice gives an invalid value, read as -1, and nothing is written.
// An insurer already on the order is simply replaced, and all its lines are charged to the insurer
// again.
bool TSeguradoraOs::EscolherSeguradora()
{
    if (!TRecebimentoOs::GuardaAlteracao(m_os))
        return false;
    const QVariant escolha = EscolheJanela(QStringLiteral("TFrmSelSeg"), {});
    const int seg = escolha.isValid() ? escolha.toInt() : -1;
    if (seg <= 0)
        return false;
    const int cod = m_os.Codigo();
    return gravaComTotais(
        [&] {
            if (!m_os.DefineCampo(QStringLiteral("CM_COD_SEG"), seg))
                return false;
            // Lines added before the choice too.
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_PEC_OS SET CM_COBRADO_DE = 'SEGURADORA' WHERE CM_COD_OS = ?"), {cod});
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_SVC_OS SET CM_COBRADO_DE = 'SEGURADORA' WHERE CM_COD_OS = ?"), {cod});
            return true;
        },
        QStringLiteral("CM_COD_SEG"), seg);
}

bool TSeguradoraOs::DefineFranquia()
{
    if (!TRecebimentoOs::GuardaAlteracao(m_os))
        return false;
    if (m_os.Status() == QLatin1String("CORRIGINDO")) {
        m_p.Mensagens().Aviso(
            s("Não é possível alterar VALORES ou o CLIENTE com a opção CORRIGIR. Nesse caso utilize a função de REABRIR."), kAviso);
        return false;
    }
    // A prompt left with Esc keeps the deductible: only a typed value is stored.
    double valor = 0;
    if (!m_p.Mensagens().InformeValorCancelavel(m_p, 0, valor))
        return false;
    // A typed -50 becomes zero. The clamped amount is used both for writing and for the later
    // check; checking against the typed value would report a stored zero as a failure.
    TCentavos franquia = TCentavos::DeReais(valor);
    if (franquia.Negativo())
        franquia = TCentavos();
    return gravaComTotais([&] { return m_os.DefineCampo(QStringLiteral("CM_FRAN_QUIA"), franquia.ParaColuna()); },
                          QStringLiteral("CM_FRAN_QUIA"), franquia.Reais());
}

// The insurer comes from the loaded order, while status, share and receipt are read from the
// database. A database error is shown and ends the call before any window opens.
bool TSeguradoraOs::ReceberDaSeguradora()
{
    if (!TemSeguradora()) {
        m_p.Mensagens().Aviso(s("Necessário definir uma seguradora antes de receber."), kAviso);
        return false;
    }
    const int cod = m_os.Codigo();
    const int seg = m_os.Valor(QStringLiteral("CM_COD_SEG")).toInt();
    Janelas::Propriedades props;
    try {
        // What is stored decides, not what the window read earlier.
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_STA_TUS, CM_TOT_SEG, CM_COD_SEG FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod});
        if (!q.next())
            return false;
        const QString status = q.value(0).toString().trimmed();
        const TCentavos totSeg = TCentavos::DeColuna(q.value(1));
        const int segGravada = q.value(2).isNull() ? -1 : q.value(2).toInt();
        // Releases the statement before the next query and before a window can open.
        q.finish();
        if (status != Codigo(TStatusDocumento::Faturada) && status != Codigo(TStatusDocumento::Quitada)) {
            m_p.Mensagens().Aviso(s("Para receber da seguradora. É necessário que a OS esteja com a situação: FATURADA ou QUITADA."),
                                  kAviso);
            return false;
        }
        if (!totSeg.Positivo()) {
            m_p.Mensagens().Aviso(s("O TOTAL a receber da seguradora(TOTAL DA OS - FRANQUIA) deve ser maior que zero."), kAviso);
            return false;
        }
        // If several receipts hold the order, the one with the lowest control key is opened.
        const QVariant receb = Sql::Primeiro(
            m_p.DBAUTO(), QStringLiteral("SELECT FIRST 1 CM_COD_RECEB_SEG FROM TAB_CTR_RECEB_OS_SEG WHERE CM_COD_OS = ? ORDER BY CM_COD_CTR_RECEB_OS_SEG"),
            {cod});
        if (receb.isValid() && !receb.isNull()) {
            // The order is already in this receipt, so -1 is passed as the order to pay and no
            // amount is given.
            props = {{"iCodSeg", seg}, {"iCodReceb", receb.toInt()}, {"iCodOSPagar", -1}};
        } else {
            // A new receipt of this insurer with the order in it, for what the insurer owes.
            if (segGravada != seg)
                return false;
            props = {{"iCodSeg", seg}, {"iCodReceb", -1}, {"iCodOSPagar", cod}, {"dValorOS", totSeg.Reais()}};
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return false;
    }
    abre(QStringLiteral("TFrmRecebSeguradora"), props);
    // The receipt window works on the database, so the loaded order is read again to show what it
    // left there.
    m_os.Abre(cod);
    return true;
}
