/*
 * Opens a register's day and builds the receipt for it. AbrirCaixa turns the description into a
 * key, goes through the refusals that write nothing, then takes the register and inserts its day
 * in one unit of work, carrying the last closing amounts over as the opening ones. After the
 * commit a callback hands ImpressaoCaixa the routines made by Rotinas, whose roll and block
 * layouts work from one shared copy of the receipt data. m_ultimoDia is cleared at the start of
 * each attempt and set only after the commit.
 */
#include "cash/AbreCaixa.h"

#include "cash/FrmDMImpAbreCaixa.h"
#include "devices/ImpressaoCaixa.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace {
constexpr int kTelaAbrirCaixa = 1;
// Used when InsereIncrementa fails without giving an error text of its own.
const QString kNaoSalvouAbreCaixa = QStringLiteral("Não foi possível salvar o registro. Tente novamente.");

} // namespace

TAbreCaixa::TAbreCaixa(TDMPrincipal& principal) : m_p(principal) {}

QStringList TAbreCaixa::Caixas()
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_STA_TUS = 'F' "
                                                             "AND CM_INA_TVO = 'A' AND COALESCE(CM_AUTOMATICO, 'N') <> 'S' "
                                                             "ORDER BY CM_DES_CXA"));
    while (q.next()) {
        const QString d = q.value(0).toString();
        // Only the test trims. The description is offered exactly as stored, because CodigoDe
        // later compares it with the column as it stands.
        if (!d.trimmed().isEmpty())
            r << d;
    }
    return r;
}

// Status and activity are not checked here, so a register that is open or inactive still yields
// its key; the conditional update in AbrirCaixa decides whether it can be opened. If several rows
// shared the description, the lowest key would win.
int TAbreCaixa::CodigoDe(const QString& sDescricao)
{
    if (sDescricao.trimmed().isEmpty())
        return -1;
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_CXA FROM TAB_CAD_CXA WHERE CM_DES_CXA = ? "
                                                    "AND COALESCE(CM_AUTOMATICO, 'N') <> 'S' ORDER BY CM_COD_CXA"),
                                     {sDescricao});
    return v.isValid() ? v.toInt() : -1;
}

// The last closed day is the one with the highest key, not the latest date. Without a closed day
// the structure comes back as constructed, so a register's first day opens with zero amounts.
TFechamentoAnterior TAbreCaixa::UltimoFechamento(int iCodCxa)
{
    TFechamentoAnterior f;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT FIRST 1 CM_DIN_FECHA, CM_DIN_SUPRI_FECHA, CM_CARD_FECHA, CM_CHQ_FECHA "
                                               "FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? AND CM_STA_TUS = ? "
                                               "ORDER BY CM_COD_DIA_CXA DESC"),
                                {iCodCxa, Codigo(TStatusDiaCaixa::Fechado)});
    if (q.next()) {
        f.iDinheiro = TCentavos::DeColuna(q.value(0));
        f.iSuprimento = TCentavos::DeColuna(q.value(1));
        f.iCartao = TCentavos::DeColuna(q.value(2));
        f.iCheque = TCentavos::DeColuna(q.value(3));
    }
    return f;
}

bool TAbreCaixa::AbrirCaixa(const QString& sDescricao, bool& bRestringir)
{
    IMensagens& msg = m_p.Mensagens();
    // Cleared before the first refusal, so a failed attempt never leaves the key of an earlier
    // opening in UltimoDia().
    m_ultimoDia = -1;
    if (m_p.bCaixaAuto) {
        msg.Aviso(s("AVISO: O sistema está configurado para utilizar o caixa AUTOMÁTICO.\nPara abrir esse CAIXA (Manual) altere "
                    "nas configurações do programa o tipo de caixa para MANUAL."),
                  kAviso);
        return false;
    }
    const int iCodCxa = CodigoDe(sDescricao);
    if (iCodCxa <= 0) {
        msg.Aviso(s("Problemas ao selecionar o CAIXA. Selecione o CAIXA e tente novamente."), kAviso);
        return false;
    }
    // bRestringir is both input and output: clearing it lets the caller untick the box, and a
    // second attempt, now unrestricted, gets past this check.
    if (bRestringir && m_p.sLogado == QLatin1String("SISTEMA")) {
        msg.Informacao(s("Nenhum USUÁRIO cadastrado no sistema. Para RESTRINGIR um CAIXA é necessário ter cadastrado ao menos "
                         "um USUÁRIO com senha."),
                       kInformacao);
        bRestringir = false;
        return false;
    }
    const QVariant podeAbrir =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_URS_PODE_ABRIR FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa});
    // Null and negative values mean that anyone may open the register. With 7 stored, user 3 is
    // refused and user 7 goes on; with -1 both go on.
    const int iPodeAbrir = podeAbrir.isNull() ? -1 : podeAbrir.toInt();
    if (iPodeAbrir >= 0 && iPodeAbrir != m_p.iCodLogado) {
        msg.Aviso(s("O caixa selecionado está configurado para ser aberto apenas por outro usuário do sistema."), kAviso);
        return false;
    }
    if (!m_p.TemAutorizacao(kTelaAbrirCaixa))
        return false;

    TFechamentoAnterior anterior;
    {
        // The block sets the unit's lifetime. Leaving it before Confirma, by return or by
        // exception, also undoes the taking of the register, so a failed insert does not leave a
        // register marked open without a day.
        TUnitOfWork unidade(m_p.DBAUTO());
        // The register first: only one station takes it from closed to open.
        QSqlQuery toma(m_p.DBAUTO());
        // The conditions of Caixas() are repeated because the list on screen may be out of date.
        // The unrestricted form leaves CM_COD_USR_ABRE as it was; TCaixaDoDia::PodeUsarCaixa looks
        // at that user only when CM_RES_TRI is 'S'.
        toma.prepare(bRestringir ? QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A', CM_RES_TRI = 'S', CM_COD_USR_ABRE = :USR "
                                                  "WHERE CM_COD_CXA = :CXA AND CM_STA_TUS = 'F' AND CM_INA_TVO = 'A' "
                                                  "AND COALESCE(CM_AUTOMATICO, 'N') <> 'S'")
                                 : QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A', CM_RES_TRI = 'N' "
                                                  "WHERE CM_COD_CXA = :CXA AND CM_STA_TUS = 'F' AND CM_INA_TVO = 'A' "
                                                  "AND COALESCE(CM_AUTOMATICO, 'N') <> 'S'"));
        // The unrestricted statement has no :USR placeholder, so the user is bound only for the
        // restricted one.
        if (bRestringir)
            toma.bindValue(QStringLiteral(":USR"), m_p.iCodLogado);
        toma.bindValue(QStringLiteral(":CXA"), iCodCxa);
        Executa(toma);
        if (toma.numRowsAffected() != 1) {
            toma.finish();
            // Nothing is written: the unit rolls back as it goes.
            const QString agora = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"),
                                                {iCodCxa})
                                      .toString()
                                      .trimmed();
            // No row matched, so the status is read to choose the notice: 'A' means another
            // station won, anything else that the register was, for example, deactivated or
            // removed since it was listed.
            if (agora == QLatin1String("A"))
                msg.Aviso(s("Esse CAIXA acabou de ser aberto em outro computador. Selecione outro CAIXA."), kAviso);
            else
                msg.Aviso(s("Problemas ao selecionar o CAIXA. Selecione o CAIXA e tente novamente."), kAviso);
            return false;
        }
        // Read only after the register is taken. Read earlier, the amounts could be stale: another
        // station might open and close the register in between, and the update would still
        // succeed.
        anterior = UltimoFechamento(iCodCxa);
        QVariantMap p;
        p.insert(QStringLiteral("CXA"), iCodCxa);
        p.insert(QStringLiteral("USR"), m_p.iCodLogado);
        // The server's date, not this PC's, since TCaixaDoDia::VerificaDiaMovimento later compares
        // the stored day with DataServidor().
        p.insert(QStringLiteral("DIA"), m_p.DataServidor());
        p.insert(QStringLiteral("DINHEIRO"), anterior.iDinheiro.ParaColuna());
        p.insert(QStringLiteral("SUP"), anterior.iSuprimento.ParaColuna());
        p.insert(QStringLiteral("CARD"), anterior.iCartao.ParaColuna());
        p.insert(QStringLiteral("CHEQUE"), anterior.iCheque.ParaColuna());
        p.insert(QStringLiteral("STATUS"), Codigo(TStatusDiaCaixa::Aberto));
        QString erro;
        // CHAVE is not in the map: InsereIncrementa supplies the key and returns it, and zero or
        // less means failure. The four closing amounts start at 0.
        const int dia = m_p.InsereIncrementa(
            QStringLiteral("TAB_DIA_CXA"), QStringLiteral("CM_COD_DIA_CXA"),
            QStringLiteral("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_COD_USR_ABRE, "
                           "CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE, "
                           "CM_DIN_FECHA, CM_DIN_SUPRI_FECHA, CM_CARD_FECHA, CM_CHQ_FECHA) "
                           "VALUES (:CHAVE, :CXA, :DIA, :STATUS, :USR, :DINHEIRO, :SUP, :CARD, :CHEQUE, 0, 0, 0, 0)"),
            p, &erro);
        // Thrown inside the unit's block, so the register goes back to closed. Callers must
        // therefore expect TErroBanco as well as a false result.
        if (dia <= 0)
            throw TErroBanco(erro.isEmpty() ? kNaoSalvouAbreCaixa : erro);
        // The receipt follows the commit (the outermost unit's), never an opening rolled back;
        // it holds its own copies, since this object may be gone by then.
        TReciboAbertura recibo;
        // The supply amount is stored with the day but has no field on the receipt, so the three
        // printed amounts need not add up to everything carried over.
        recibo.sCaixa = sDescricao;
        recibo.iDinheiro = anterior.iDinheiro;
        recibo.iCartao = anterior.iCartao;
        recibo.iCheque = anterior.iCheque;
        // Registered before Confirma, so that the commit finds it. The principal is captured by
        // reference and must outlive the callback. The temporary TAbreCaixa lives until Imprime
        // returns, which the routines need because they capture its this pointer.
        unidade.AposConfirmar([&principal = m_p, recibo] {
            try {
                ImpressaoCaixa::Imprime(principal, s("ABERTURA DE CAIXA"), s("Deseja imprimir a ABERTURA DE CAIXA?"),
                                        TAbreCaixa(principal).Rotinas(recibo));
            } catch (const TErroImpressora& e) {
                // The day is open already; the receipt can be printed again.
                principal.Mensagens().Erro(e.Texto(), QStringLiteral("ERRO"));
            }
        });
        unidade.Confirma();
        // Set after Confirma, so a commit that throws leaves UltimoDia() at -1.
        m_ultimoDia = dia;
    }
    return true;
}

QString TAbreCaixa::Valor(TCentavos valor)
{
    return valor.TextoSimples();
}

// The roll text, the blocks and the report are prepared as closures and nothing is formatted until
// one is called. They keep a pointer to this object, so it must outlive the returned routines.
TRotinasRecibo TAbreCaixa::Rotinas(const TReciboAbertura& recibo)
{
    // Shared rather than copied into each closure: a std::function copies its captures, and
    // separate copies would each fetch their own time.
    auto dados = std::make_shared<TReciboAbertura>(recibo);
    // The server's date and time when the receipt is first made.
    auto completo = [this, dados]() -> const TReciboAbertura& {
        // Filled on the first call and kept, so a second copy or another layout shows the same
        // moment. A date already set by the caller is respected.
        if (!dados->dataHora.isValid())
            dados->dataHora = m_p.DataHoraServidor();
        return *dados;
    };
    TRotinasRecibo r;
    r.texto = [completo](TPrintGNRDialog& imp, int iColunas) { EscreveRecibo(imp, iColunas, completo()); };
    r.blocos48 = [completo] { return BlocosRecibo(completo()); };
    // The report takes its texts from the same data but does not go through completo, so this path
    // never fills dataHora.
    r.tinta = [this, dados](int iCopias) {
        TFrmDMImpAbreCaixa modulo(m_p);
        modulo.sCaixa = dados->sCaixa;
        modulo.sTotDin = Valor(dados->iDinheiro);
        modulo.sTotCart = Valor(dados->iCartao);
        modulo.sTotChq = Valor(dados->iCheque);
        modulo.iQtdCop = iCopias;
        modulo.Imprimir();
    };
    return r;
}

void TAbreCaixa::EscreveRecibo(TPrintGNRDialog& imp, int iColunas, const TReciboAbertura& recibo)
{
    using namespace Texto;
    // Each line is laid out for this width; the static method uses only its arguments and expects
    // dataHora to be filled already.
    const int n = iColunas;
    auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    auto vazias = [&imp](int nLinhas) { ImpressaoCaixa::LinhasEmBranco(imp, nLinhas); };
    linha(Centraliza(QStringLiteral("-"), QStringLiteral("ABERTURA DO CAIXA"), n));
    linha(AlinhaEsquerda(QStringLiteral("CAIXA: ") + RemoveAcentos(recibo.sCaixa), n));
    linha(AlinhaEsquerda(QStringLiteral("DATA/HORA: ") + recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")), n));
    linha(AddCarater(QStringLiteral("-"), n));
    // The width given for the amount is what the label leaves free: at 48 columns, 8 + 40 here and
    // 6 + 42 for CARTAO and CHEQUE. A changed label needs its number changed too.
    linha(QStringLiteral("DINHEIRO") + TrataTexto(Valor(recibo.iDinheiro), true, false, false, n - 8));
    linha(QStringLiteral("CARTAO") + TrataTexto(Valor(recibo.iCartao), true, false, false, n - 6));
    linha(QStringLiteral("CHEQUE") + TrataTexto(Valor(recibo.iCheque), true, false, false, n - 6));
    linha(AddCarater(QStringLiteral("-"), n));
    vazias(2);
    // The label with its trailing space takes 23 columns, which on a 32-column roll would leave
    // only 9 for a signature, so the line to sign goes below it.
    if (n <= 32) {
        linha(QStringLiteral("ABERTURA EFETUADA POR:"));
        vazias(3);
        linha(AddCarater(QStringLiteral("_"), 30));
    } else {
        // The rule fills what the 23-column label leaves: 23 + 17 = 40 and 23 + 25 = 48. Wider
        // rolls get 30, which makes 53 of 60.
        const int traco = n <= 40 ? 17 : n <= 48 ? 25 : 30;
        linha(QStringLiteral("ABERTURA EFETUADA POR: ") + AddCarater(QStringLiteral("_"), traco));
    }
    vazias(3);
    linha(Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), 30), n));
    linha(Centraliza(QStringLiteral(" "), QStringLiteral("ASS. RESP. PELO CAIXA"), n));
    linha(AddCarater(QStringLiteral("-"), n));
    for (int i = 0; i < 5; ++i)
        imp.LF();
    imp.Guilhotina();
}

// The layout is fixed at 48 columns, and each block ends with its own line feed, so the blocks can
// be sent one after another in list order.
QStringList TAbreCaixa::BlocosRecibo(const TReciboAbertura& recibo)
{
    using namespace Texto;
    const QString fim = QStringLiteral("\n");
    const QString tracos = AddCarater(QStringLiteral("-"), 48);
    // The name is cut to 40 characters because "CAIXA: " takes 7, which keeps the line at 47 of
    // the 48 columns.
    const QString b1 = tracos + fim + QStringLiteral("CAIXA: ") + RemoveAcentos(recibo.sCaixa).left(40) + fim
                       + QStringLiteral("DATA/HORA: ") + recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + fim
                       + Centraliza(QStringLiteral("-"), QStringLiteral("ABERTURA DO CAIXA"), 48) + fim;
    // The widths 40 and 42 are 48 less the 8 and 6 characters of the labels, so the amounts end in
    // the same column.
    const QString b2 = QStringLiteral("DINHEIRO") + TrataTexto(Valor(recibo.iDinheiro), true, false, false, 40) + fim
                       + QStringLiteral("CARTAO") + TrataTexto(Valor(recibo.iCartao), true, false, false, 42) + fim
                       + QStringLiteral("CHEQUE") + TrataTexto(Valor(recibo.iCheque), true, false, false, 42) + fim;
    // "POR: " and 38 underscores take 43 columns, so the signature line does not wrap.
    const QString b3 = tracos + fim + QStringLiteral("ABERTURA EFETUADA") + fim + fim + QStringLiteral("POR: ")
                       + AddCarater(QStringLiteral("_"), 38) + fim + fim
                       + Centraliza(QStringLiteral(" "), AddCarater(QStringLiteral("_"), 38), 48) + fim
                       + Centraliza(QStringLiteral(" "), QStringLiteral("ASS. RESP. PELO CAIXA"), 48) + fim + tracos + fim + fim;
    return {b1, b2, b3};
}
