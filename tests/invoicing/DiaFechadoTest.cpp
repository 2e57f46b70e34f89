// A cash day closed on another station while an invoice is being received on it: the closed day
// takes no payment and counts nothing it did not see, and what was in flight (a payment typed
// before the close, or typed or concluded in a window still showing the closed day) lands whole
// on the register's open day, payments and movements together, or is refused whole while the
// register has no open day. The automatic cash's day rolled at midnight while a station concludes
// lands the same way. The closing runs on a connection of its own, as on another PC.
#include "cash/AbreCaixa.h"
#include "cash/FechaCaixa.h"
#include "invoicing/LancDin.h"
#include "cash/LancamentosFatura.h"
#include "invoicing/PgtFatura.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"
#include "posting/Querys1.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace BaseOs;

namespace {

constexpr int kCaixaDiaFechado = 60;
constexpr int kOsDiaFechado = 10;
const char* const kDescricaoDiaFechado = "Caixa da frente";

// The cash opening on another PC.
void abreDiaFechado(TDMPrincipal& dm)
{
    auto& msg = dynamic_cast<TMensagensRoteiro&>(dm.Mensagens());
    bool bRestringir = false;
    if (!TAbreCaixa(dm).AbrirCaixa(s(kDescricaoDiaFechado), bRestringir))
        throw std::runtime_error(("the opening was refused: " + msg.Textos().join(QStringLiteral(" / "))).toStdString());
}

// The closing window's work on another PC: the counts as the register should hold them, its
// question answered Yes; then, when asked, the register opened again for the next day.
void fechaDiaFechado(TDMPrincipal& dm, int iCodDia, bool bReabre)
{
    auto& msg = dynamic_cast<TMensagensRoteiro&>(dm.Mensagens());
    TFechaCaixa f(dm);
    f.iCodCxa = kCaixaDiaFechado;
    f.iCodDiaCxa = iCodDia;
    if (!f.Carrega())
        throw std::runtime_error("the day to close was not found");
    TContagemFechamento c;
    for (int i = FechDinheiro; i <= FechCarteira; ++i)
        c.sContagem[i] = TFechaCaixa::ValorSimples(f.Esperado(i));
    msg.respostas = {true};
    if (!f.FechaCaixa(c, QString()))
        throw std::runtime_error(("the closing was refused: " + msg.Textos().join(QStringLiteral(" / "))).toStdString());
    if (bReabre)
        abreDiaFechado(dm);
}

// A fresh database with the register open on its day and an invoice of 100 in receiving. With
// bAutomatico the register is the automatic cash's and its day is yesterday's, still open just
// before midnight: the station remembers that day and its receiving window shows it.
struct TDiaFechado {
    TTesteBanco b;
    bool bAutomatico = false;
    int cxa = kCaixaDiaFechado;
    int dia = -1; // the day the receiving window was opened on
    int fatura = -1;

    explicit TDiaFechado(bool automatico = false) : bAutomatico(automatico)
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        b.dm->sLogado = s("CAIXA1");
        if (bAutomatico)
            cxa = b.Valor(s("SELECT CM_CXA_AUTO FROM TAB_CON_FIG")).toInt();
        else
            Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                         "VALUES (?, ?, 'A', 'A', 'N')"),
                    {kCaixaDiaFechado, s(kDescricaoDiaFechado)});
        dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
                     "CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (?, ?, ?, 'ABERTO', 0, 0, 0, 0)"),
                {dia, cxa, b.dm->DataServidor().addDays(bAutomatico ? -1 : 0)});
        if (bAutomatico)
            Lembra(*b.dm);
        Executa(b, s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (1, 'REDE', 3)"));
        // An order of 100 claimed by the cash, in an invoice being received.
        Os(b, kOsDiaFechado, s("FATURADA"));
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_VAL_TOT = 100, CM_COD_CLI = 7 WHERE CM_COD_OS = ?"), {kOsDiaFechado});
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (?, 7, -1, CURRENT_DATE, 'RC', "
                     "'NORMAL', 100, 0, 0, 100, 'N')"),
                {fatura});
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
                     "CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, 'OS', ?, -1, -1, 100, 'N')"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), fatura, kOsDiaFechado});
    }

    // The closing (and the opening) on a connection of another station.
    void OutraEstacaoFecha(int iCodDia, bool bReabre)
    {
        const std::vector<std::string> erros =
            EstacoesJuntas(1, [&](TDMPrincipal& dm, int) { fechaDiaFechado(dm, iCodDia, bReabre); });
        ASSERT_EQ(erros, std::vector<std::string>{""});
    }
    void OutraEstacaoAbre()
    {
        ASSERT_EQ(EstacoesJuntas(1, [](TDMPrincipal& dm, int) { abreDiaFechado(dm); }), std::vector<std::string>{""});
    }
    // What a station of the automatic cash remembers from before midnight: the register and
    // yesterday's day.
    void Lembra(TDMPrincipal& dm)
    {
        dm.bCaixaAuto = true;
        dm.iCodCxaAuto = cxa;
        dm.iCodMovCxaAuto = dia;
    }
    // Another station closes (or rolls) the day in a unit of work it holds a moment; meanwhile
    // this station, signed in on a connection of its own, writes. Returns what each one threw.
    std::vector<std::string> DuranteOutraEstacao(const std::function<void(TDMPrincipal&)>& fecha,
                                                 const std::function<void(TDMPrincipal&)>& escreve)
    {
        std::atomic<bool> fechando{false};
        return EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
            if (i == 0) {
                TUnitOfWork u(dm.DBAUTO());
                fecha(dm);
                fechando = true;
                // The other station's write comes while this one still holds the day.
                QThread::msleep(700);
                u.Confirma();
                return;
            }
            while (!fechando)
                QThread::msleep(5);
            dm.iCodLogado = 3;
            dm.sLogado = s("CAIXA1");
            escreve(dm);
        });
    }
    // The register's open day (0 for none).
    int DiaAberto()
    {
        return b.Valor(s("SELECT COALESCE(MAX(CM_COD_DIA_CXA), 0) FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? "
                         "AND CM_STA_TUS = 'ABERTO'"),
                       {cxa})
            .toInt();
    }
    // "Dinheiro" of the receiving window, the day it was opened on.
    int Dinheiro(TDMPrincipal& dm, const char* valor)
    {
        TLancDin l(dm);
        l.bPgtFatura = true;
        l.iCodCxa = cxa;
        l.iCodDiaCxa = dia;
        l.icodFatura = fatura;
        return l.Lanca(s(valor), dm.DataServidor());
    }
    // A card payment as the card dialog writes it, with its finance entry.
    int Cartao(double valor)
    {
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_COD_FATURA, "
                     "CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, "
                     "CM_COD_DIA_CAIXA, CM_COD_BCO, CM_COD_OPE, CM_TIP_CARD) VALUES (?, 'CAR', ?, ?, 0, ?, 7, '1/1', "
                     "CURRENT_TIMESTAMP, CURRENT_DATE, 'N', 'S', 'N', ?, ?, -1, 1, 'CRÉDITO')"),
                {cod, valor, valor, fatura, cxa, dia});
        TFrmQuerys1::De(*b.dm).LancaRecebimento(cod);
        return cod;
    }
    // A card receipt of another invoice concluded earlier that day, with its movement: what the
    // closing counts and hands to the operator's account. Returns its key.
    int CartaoContado()
    {
        const int outra = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA, CM_NUM_ERO) VALUES (?, 7, -1, CURRENT_DATE, "
                     "'EM', 'NORMAL', 50, 0, 0, 50, 'N', 1)"),
                {outra});
        const int cod = LancamentosFatura::NovaChavePgt(*b.dm);
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_COD_FATURA, "
                     "CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, "
                     "CM_COD_DIA_CAIXA, CM_COD_BCO, CM_COD_OPE, CM_TIP_CARD) VALUES (?, 'CAR', 50, 50, 0, ?, 7, '1/1', "
                     "CURRENT_TIMESTAMP, CURRENT_DATE, 'N', 'S', 'S', ?, ?, -1, 1, 'CRÉDITO')"),
                {cod, outra, kCaixaDiaFechado, dia});
        TFrmQuerys1::De(*b.dm).GravaMovCaixaDia(kCaixaDiaFechado, dia, s("CAR"), QString(), outra, cod, TCentavos::DeCentavos(5000));
        return cod;
    }
    // The receiving window as it was opened, on the day it was given then.
    std::unique_ptr<TPgtFatura> Recebimento(TDMPrincipal& dm)
    {
        auto r = std::make_unique<TPgtFatura>(dm);
        r->icodFatura = fatura;
        r->iCodCxa = cxa;
        r->iCodDiaCxa = dia;
        r->bCaixaAuto = bAutomatico;
        r->AbreJanela = [](const QString&, const Janelas::Propriedades&) { return -1; };
        EXPECT_TRUE(r->AbreFatura());
        return r;
    }
    // "Concluir recebimento" on the window's station, its question answered Yes; a refusal's
    // text in *erro.
    bool Conclui(TPgtFatura& r, QString* erro = nullptr)
    {
        dynamic_cast<TMensagensRoteiro&>(r.Principal().Mensagens()).respostas = {true};
        try {
            return r.Concluir();
        } catch (const TErroBanco& e) {
            if (erro)
                *erro = e.Mensagem();
            return false;
        }
    }
    // The invoice's payments as "kind|value|day|processed|register", the days by name.
    QStringList Pagamentos(int novo)
    {
        return Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CASE CM_COD_DIA_CAIXA WHEN ? THEN 'FECHADO' WHEN ? THEN 'ABERTO' "
                           "ELSE CM_COD_DIA_CAIXA END, CM_PRO_CES, CM_COD_CXA FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                           "ORDER BY CM_COD_PGT"),
                      {dia, novo, fatura});
    }
    // Its movements as "kind|value|day".
    QStringList Movimentos(int novo)
    {
        QStringList l = Linhas(b, s("SELECT CM_TIPO, CM_VALOR, CASE CM_COD_DIA_CXA WHEN ? THEN 'FECHADO' WHEN ? THEN 'ABERTO' "
                                    "ELSE CM_COD_DIA_CXA END FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ?"),
                               {dia, novo, fatura});
        l.sort();
        return l;
    }
    QString Fatura()
    {
        return Linhas(b, s("SELECT CM_STA_TUS, CASE WHEN CM_NUM_ERO > 0 THEN 'NUM' ELSE 'SEM' END FROM TAB_FATURA "
                           "WHERE CM_COD_FATURA = ?"),
                      {fatura})
            .join(QLatin1Char('|'));
    }
};

} // namespace

// Payments typed before the day closed on another station and concluded after it, in the window
// still showing the closed day or in one opened again on the new day: the conclusion lands them,
// their movements and the change on the day open now; the closing handed over the card it
// counted but left the invoice's with the register, as it had not counted it. With the register
// not opened again, the conclusion is refused whole and lands once it is.
TEST(DiaFechado, EmVooNoFechamentoCaiNoDiaAberto)
{
    struct Caso {
        const char* nome;
        const char* tipo;
        const char* valor;
        bool reabre;
        bool janelaNova; // receiving opened again once the day closed, on the open day
        QStringList pagamentos, movimentos;
    };
    const std::vector<Caso> casos{
        {"dinheiro com troco", "DIN", "120,00", true, false, {s("DIN|120.00|ABERTO|S|60")},
         {s("DIN|120.00|ABERTO"), s("DTR|20.00|ABERTO")}},
        {"cartão", "CAR", "100,00", true, false, {s("CAR|100.00|ABERTO|S|60")}, {s("CAR|100.00|ABERTO")}},
        {"recebimento aberto de novo no dia novo", "DIN", "100,00", true, true, {s("DIN|100.00|ABERTO|S|60")},
         {s("DIN|100.00|ABERTO")}},
        {"caixa ainda fechado", "DIN", "100,00", false, false, {s("DIN|100.00|ABERTO|S|60")}, {s("DIN|100.00|ABERTO")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TDiaFechado t;
        const int contado = t.CartaoContado();
        if (QLatin1String(k.tipo) == QLatin1String("CAR"))
            t.Cartao(100);
        else
            ASSERT_GT(t.Dinheiro(*t.b.dm, k.valor), 0);
        auto r = t.Recebimento(*t.b.dm);
        t.OutraEstacaoFecha(t.dia, k.reabre);
        // The closing handed over the card it counted, and nothing of the invoice in receiving.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_COD_BCO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {contado}),
                  QStringList{s("-1|3")});
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? AND (CM_COD_CXA <> ? "
                               "OR (CM_TIP_PGT = 'CAR' AND CM_COD_BCO <> -1))"),
                        {t.fatura, kCaixaDiaFechado}),
                  0);
        if (!k.reabre) {
            QString erro;
            EXPECT_FALSE(t.Conclui(*r, &erro));
            EXPECT_TRUE(erro.contains(s("não tem outro dia aberto"))) << erro.toStdString();
            EXPECT_EQ(t.Fatura(), s("RC|SEM"));
            EXPECT_EQ(t.Pagamentos(-1), QStringList{s("DIN|100.00|FECHADO|N|60")});
            EXPECT_EQ(t.Movimentos(-1), QStringList{});
            t.OutraEstacaoAbre();
        }
        const int novo = t.DiaAberto();
        ASSERT_GT(novo, t.dia);
        if (k.janelaNova) {
            r = t.Recebimento(*t.b.dm);
            r->iCodDiaCxa = novo;
        }
        QString erro;
        EXPECT_TRUE(t.Conclui(*r, &erro)) << erro.toStdString();
        EXPECT_EQ(t.Fatura(), s("EM|NUM"));
        EXPECT_EQ(t.Pagamentos(novo), k.pagamentos);
        EXPECT_EQ(t.Movimentos(novo), k.movimentos);
    }
}

// A payment typed, or a conclusion run, in the window still showing the day while another station
// is closing that day (and opening the next) in one unit of work not yet committed: it waits for
// the closing on the day's row, then lands whole on the new day, never on the closed one.
TEST(DiaFechado, LancamentoDuranteOFechamentoEsperaECaiNoDiaNovo)
{
    struct Caso {
        const char* nome;
        bool pagamentoAntes; // typed before the closing began; else typed during it
        bool conclui;        // concluded during the closing; else after it
    };
    const std::vector<Caso> casos{
        {"pagamento durante o fechamento", false, false},
        {"conclusão durante o fechamento", true, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TDiaFechado t;
        if (k.pagamentoAntes)
            ASSERT_GT(t.Dinheiro(*t.b.dm, "100,00"), 0);
        bool concluiu = false;
        QString erroConclusao;
        const std::vector<std::string> erros = t.DuranteOutraEstacao(
            [&](TDMPrincipal& dm) { fechaDiaFechado(dm, t.dia, true); },
            [&](TDMPrincipal& dm) {
                if (!k.pagamentoAntes && t.Dinheiro(dm, "100,00") <= 0)
                    throw std::runtime_error("the payment was refused");
                if (k.conclui)
                    concluiu = t.Conclui(*t.Recebimento(dm), &erroConclusao);
            });
        ASSERT_EQ(erros, (std::vector<std::string>{"", ""}));
        const int novo = t.DiaAberto();
        ASSERT_GT(novo, t.dia);
        if (!k.conclui) {
            EXPECT_EQ(t.Pagamentos(novo), QStringList{s("DIN|100.00|ABERTO|N|60")});
            auto r = t.Recebimento(*t.b.dm);
            concluiu = t.Conclui(*r, &erroConclusao);
        }
        EXPECT_TRUE(concluiu) << erroConclusao.toStdString();
        EXPECT_EQ(t.Fatura(), s("EM|NUM"));
        EXPECT_EQ(t.Pagamentos(novo), QStringList{s("DIN|100.00|ABERTO|S|60")});
        EXPECT_EQ(t.Movimentos(novo), QStringList{s("DIN|100.00|ABERTO")});
        // The closed day holds nothing of the invoice.
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = ?"), {t.dia}), 0);
    }
}

// The automatic cash's day rolled at midnight by another station (yesterday's day closed, today's
// opened by the first document of the new date) before or while this station concludes an invoice
// typed on yesterday's day, in the window and with the day it still remembers: the payments, their
// movements and the change land together on the new day, and the conclusion goes through.
TEST(DiaFechado, CaixaAutomaticoViraNaConclusaoECaiNoDiaNovo)
{
    for (const bool durante : {false, true}) {
        SCOPED_TRACE(durante ? "durante a conclusão" : "antes da conclusão");
        TDiaFechado t(true);
        ASSERT_GT(t.Dinheiro(*t.b.dm, "120,00"), 0);
        bool concluiu = false;
        QString erroConclusao;
        if (!durante) {
            ASSERT_EQ(EstacoesJuntas(1, [](TDMPrincipal& dm, int) { TFrmQuerys1(dm).DiaMovimentoCaixaAutomatico(); }),
                      std::vector<std::string>{""});
            auto r = t.Recebimento(*t.b.dm);
            concluiu = t.Conclui(*r, &erroConclusao);
        } else {
            const std::vector<std::string> erros = t.DuranteOutraEstacao(
                [](TDMPrincipal& dm) { TFrmQuerys1(dm).DiaMovimentoCaixaAutomatico(); },
                [&](TDMPrincipal& dm) {
                    t.Lembra(dm);
                    concluiu = t.Conclui(*t.Recebimento(dm), &erroConclusao);
                });
            ASSERT_EQ(erros, (std::vector<std::string>{"", ""}));
        }
        ASSERT_EQ(Linhas(t.b, s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), {t.dia}),
                  QStringList{s("FECHADO")});
        const int novo = t.DiaAberto();
        ASSERT_GT(novo, t.dia);
        EXPECT_TRUE(concluiu) << erroConclusao.toStdString();
        EXPECT_EQ(t.Fatura(), s("EM|NUM"));
        EXPECT_EQ(t.Pagamentos(novo), QStringList{s("DIN|120.00|ABERTO|S|") + QString::number(t.cxa)});
        EXPECT_EQ(t.Movimentos(novo), (QStringList{s("DIN|120.00|ABERTO"), s("DTR|20.00|ABERTO")}));
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_FATURA = ? AND CM_COD_CXA <> ?"),
                        {t.fatura, t.cxa}),
                  0);
    }
}
