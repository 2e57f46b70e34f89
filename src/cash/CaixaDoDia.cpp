// The register a cash screen works on: its checks, the first register's offer, the day check and
// its movements.
#include "cash/CaixaDoDia.h"

#include "cash/AbreCaixa.h"
#include "cash/CadCaixas.h"
#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "money/MovimentosCaixa.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

QSqlDatabase TCaixaDoDia::db() const
{
    return m_p.DBAUTO();
}

// ---- the register ------------------------------------------------------------------------------

QString TCaixaDoDia::DescricaoCaixa(int iCod) const
{
    // An unknown code gives an empty text. The result is upper-cased and may differ from the
    // stored spelling, which is what TAbreCaixa::CodigoDe compares with.
    return Sql::Primeiro(db(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCod})
        .toString()
        .toUpper();
}

bool TCaixaDoDia::CaixaExiste(int iCod) const
{
    // Zero and -1, used when no register is selected, are answered without a query.
    return iCod > 0 && Sql::Primeiro(db(), QStringLiteral("SELECT 1 FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCod}).isValid();
}

bool TCaixaDoDia::PodeUsarCaixa(int iCod) const
{
    QSqlQuery q = Sql::Consulta(db(), QStringLiteral("SELECT CM_RES_TRI, CM_COD_USR_ABRE FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"),
                                {iCod});
    if (!q.next())
        return false;
    // Only 'S' restricts the register; null or any other value leaves it open to all users.
    if (q.value(0).toString().trimmed() != QLatin1String("S"))
        return true;
    const QVariant usr = q.value(1);
    // A restriction without a valid opener is not enforced. With opener 5 only user 5 passes; with
    // null or 0 everyone does.
    return usr.isNull() || usr.toInt() < 1 || usr.toInt() == m_p.iCodLogado;
}

// A code with no register also gives false, so false does not prove that the register is open.
bool TCaixaDoDia::CaixaFechado(int iCod) const
{
    return Sql::Primeiro(db(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCod})
               .toString()
               .trimmed()
           == QLatin1String("F");
}

const QString TCaixaDoDia::kPrimeiroCaixa = QStringLiteral("CAIXA 01");

// Makes the offer only when no ordinary register is open and the choice is plain: none registered
// yet, or exactly one that can be opened. True means a day was opened and the register is now the
// selected one.
bool TCaixaDoDia::OfereceAbertura()
{
    if (m_p.bCaixaAuto || m_p.bSemCaixa)
        return false;
    // Appended to the three queries below; a null flag counts as an ordinary register.
    const QString ordinario = QStringLiteral("COALESCE(CM_AUTOMATICO, 'N') <> 'S'");
    if (Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CXA WHERE CM_STA_TUS = 'A' AND ") + ordinario).toInt() > 0)
        return false;
    IMensagens& msg = m_p.Mensagens();
    QString sDescricao;
    // Inactive registers count here, so a list holding only inactive ones is not taken for an
    // empty one and no first register is created.
    const int iCadastrados = Sql::Primeiro(db(), QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CXA WHERE ") + ordinario).toInt();
    if (iCadastrados == 0) {
        if (!msg.Pergunta(s("Nenhum CAIXA cadastrado. Deseja cadastrar o primeiro CAIXA (%1) e abrir o seu dia de movimento agora?"
                            "\nA descrição pode ser alterada depois no CADASTRO DE CAIXAS.")
                              .arg(kPrimeiroCaixa),
                          kPergunta))
            return false;
        // The register's own rules (a description unique, the key), as its window saves it.
        if (!m_p.TemAutorizacao(150))
            return false;
        TCadCaixas cad(m_p);
        TCadastro& c = cad.Cadastro();
        c.Abre();
        // The steps run in order and stop at the first failure, and Cancela then drops the
        // unfinished row. Status, activity and permitted user come from the AposInserir hook of
        // TCadCaixas.
        if (!c.Novo() || !c.DefineValor(QStringLiteral("CM_DES_CXA"), kPrimeiroCaixa) || !c.Salva()) {
            c.Cancela();
            return false;
        }
        sDescricao = kPrimeiroCaixa;
    } else {
        QSqlQuery q = Sql::Consulta(db(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_STA_TUS = 'F' AND CM_INA_TVO = 'A' AND ")
                                              + ordinario);
        QStringList fechados;
        while (q.next())
            fechados << q.value(0).toString();
        // With several closed registers there is no single one to propose, so the method leaves
        // without a question.
        if (fechados.size() != 1 || fechados.first().trimmed().isEmpty())
            return false;
        // Kept as stored for the exact match in CodigoDe; only the question shows it trimmed and
        // in capitals.
        sDescricao = fechados.first();
        if (!msg.Pergunta(s("Nenhum CAIXA está aberto. Deseja abrir o CAIXA %1 agora?").arg(sDescricao.trimmed().toUpper()), kPergunta))
            return false;
    }
    TAbreCaixa abertura(m_p);
    bool bRestringir = false;
    // AbrirCaixa shows its own notices. If it refuses, a register created above stays stored and
    // closed, and the next call offers it through the other branch.
    if (!abertura.AbrirCaixa(sDescricao, bRestringir))
        return false;
    const int iCod = abertura.CodigoDe(sDescricao);
    if (iCod <= 0)
        return false;
    m_p.iCodCxaSel = iCod;
    return true;
}

// ---- the day check -----------------------------------------------------------------------------

int TCaixaDoDia::DiaAberto(QDate* dia) const
{
    QSqlQuery q = Sql::Consulta(db(),
                                QStringLiteral("SELECT FIRST 1 CM_COD_DIA_CXA, CM_DIA FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                                               "AND CM_STA_TUS = ? ORDER BY CM_COD_DIA_CXA DESC"),
                                {iCodCxa, Codigo(TStatusDiaCaixa::Aberto)});
    // Without an open day the result is 0 and *dia is left untouched.
    if (!q.next())
        return 0;
    if (dia)
        *dia = q.value(1).toDate();
    return q.value(0).toInt();
}

TDiaCaixa TCaixaDoDia::VerificaDiaMovimento()
{
    m_p.VerificaConfigImpCaixa();
    QDate dia;
    const int iDia = DiaAberto(&dia);
    IMensagens& msg = m_p.Mensagens();
    if (iDia <= 0) {
        if (msg.Pergunta(s("Necessário selecionar um CAIXA para continuar nessa janela. Deseja selecionar agora?"), kPergunta)) {
            // Both selections are cleared only when the user agrees to choose; a refusal leaves
            // them as they were.
            iCodCxa = -1;
            m_p.iCodCxaSel = -1;
            return TDiaCaixa::SelecionarCaixa;
        }
        return TDiaCaixa::FecharJanela;
    }
    // Only an earlier date blocks: a day opened on the 10th is usable on the 10th and must be
    // closed on the 11th. iCodMovDia is not set on this path, whatever the answer.
    if (m_p.DataServidor() > dia) {
        const QString texto = s("Esse CAIXA está aberto desde: ") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
                              s("\nÉ necessário fechar o caixa antes de voltar a utilizá-lo.") +
                              s("\nPara fechar o caixa clique em: OPERAÇÕES DE CAIXA > FECHAMENTO") +
                              s("\nDeseja fechar o caixa agora?");
        return msg.Pergunta(texto, kPergunta) ? TDiaCaixa::Fechamento : TDiaCaixa::Nada;
    }
    iCodMovDia = iDia;
    return TDiaCaixa::Hoje;
}

bool TCaixaDoDia::TemDia(TDiaCaixa* resultado)
{
    // Once iCodMovDia is set the day is not checked again, so code that changes iCodCxa has to
    // clear it to force a new check.
    if (iCodMovDia > 0) {
        if (resultado)
            *resultado = TDiaCaixa::Hoje;
        return true;
    }
    const TDiaCaixa r = VerificaDiaMovimento();
    if (resultado)
        *resultado = r;
    return iCodMovDia > 0;
}

// ---- movements ---------------------------------------------------------------------------------

int TCaixaDoDia::GravaMovCaixa(const QString& sTipoMov, const QString& sObs, TCentavos valor, int iCodPgt, int iCodFatura)
{
    // The movement goes to iCodCxa and iCodMovDia as they stand, so TemDia must have succeeded
    // first. DoDia takes the invoice before the payment code, the reverse of this method's
    // parameters; both are int, so a swap would compile unnoticed.
    return TMovimentosCaixa(m_p).GravaNoDia(TMovimentoCaixa::DoDia(iCodCxa, iCodMovDia, sTipoMov, sObs, valor, iCodFatura, iCodPgt));
}
