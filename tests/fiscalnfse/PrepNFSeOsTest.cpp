// "Preparar NFS-e" of the order's output options: which family the company's city gets, the
// company's CNPJ and registration prompts, the settings on first use and the order's RPS (new,
// reused, or a new one in place of a cancelled one, in every family's codes), and the launcher's
// "NFS-e".
#include "orders/PrepNFSeOs.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "fiscal/nfse/FrmListaCidNFSe.h"
#include "fiscal/nfse/comum/MudancaRpsNFSe.h"
#include "principal/FrmBotoes.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/AcoesLancamento.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

const char* const kCnpjValido = "11222333000181";

// What a family's window was given when it showed, and how it closes.
struct TJanelaFalsa {
    int vezes = 0;
    QVariantMap propriedades;
    bool bAceita = true;
    std::function<void()> aoMostrar;
};

class TDialogoFalso : public QDialog {
public:
    TDialogoFalso(TJanelaFalsa& registro, QWidget* pai) : QDialog(pai), m_r(registro) {}

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ++m_r.vezes;
        for (const char* n : {"iCodOs", "iCodCli", "iTotSv", "iTotDesc", "iCodRps"})
            m_r.propriedades.insert(s(n), property(n));
        if (m_r.aoMostrar)
            m_r.aoMostrar();
        QTimer::singleShot(0, this, [this] { m_r.bAceita ? accept() : reject(); });
    }

private:
    TJanelaFalsa& m_r;
};

struct PrepNFSe : ::testing::Test {
    TTesteBanco b;
    std::unique_ptr<Janelas::TEscopo> escopo = std::make_unique<Janelas::TEscopo>();
    TJanelaFalsa prepZv, cfgZv, prepBetha;
    std::vector<std::unique_ptr<Janelas::TRegistro>> registros;
    QStringList textosPedidos;
    QStringList digitados;
    int linhasLista = -1;

    PrepNFSe()
    {
        // The preparation window of the engine's cities stands in here for the real one, as the
        // settings window does; the families' own windows are not there.
        falsa("TFrmPrepNFSeZv", prepZv);
        falsa("TFrmCfgNFSeZv", cfgZv);
        registros.push_back(std::make_unique<Janelas::TRegistro>(
            s("TFrmListaCidNFSe"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmListaCidNFSe(p, pai); }));
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_RAZ_SOC, CM_COD_MUN, CM_CNPJ, CM_INS_MUN) "
                "VALUES (1, 'OFICINA', '3509502', ?, '4455') MATCHING (CM_COD_AUT)"),
              {s(kCnpjValido)});
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_VAL_SVS, CM_DES_SV) "
                "VALUES (70, 'OS', 70, 1, 'ABERTA', 350.40, 20.15)"));
        b.Sql(s("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV) VALUES (1)"));
    }
    void falsa(const char* classe, TJanelaFalsa& r)
    {
        registros.push_back(std::make_unique<Janelas::TRegistro>(
            s(classe), [&r](TDMPrincipal&, QWidget* pai) -> QDialog* { return new TDialogoFalso(r, pai); }));
    }
    TPrepNFSeOs::TFim executa()
    {
        TPrepNFSeOs prep(*b.dm, nullptr);
        prep.PedeTexto = [this](const QString& sTitulo, const QString&, QString& sTexto) {
            textosPedidos << sTitulo;
            if (digitados.isEmpty())
                return false;
            sTexto = digitados.takeFirst();
            return true;
        };
        return prep.Executa(70);
    }
    void municipio(const char* codigo) { b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = ?"), {s(codigo)}); }
    void cidade(const char* codigo, const char* zv, const char* sistema)
    {
        b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
                "VALUES ((SELECT MAX(CM_COD_MUN_NFSE) + 1 FROM TAB_CAD_MUN_NFSE), ?, 'CIDADE', 'XX', ?, ?)"),
              {s(codigo), s(zv), s(sistema)});
    }
    QString ultimoDito() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

} // namespace

// Every kind of system name: the engine's, one whose family is built (a stand-in here), families
// not built yet, a name no family has, and a city without a row.
TEST_F(PrepNFSe, EverySystemName)
{
    cidade("9000001", "N", "BETHA");
    cidade("9000002", "N", "XPTO");
    cidade("9000003", "S", "BETHA"); // the engine's flag wins over the name
    cidade("9000004", "N", "GINFES");
    falsa("TFrmPrepNFSeBetha", prepBetha);
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA) VALUES (1)"));
    const struct {
        const char* municipio;
        TPrepNFSeOs::TFim fim;
        const char* nomeNoAviso; // null: no unavailable notice
        int zv, betha;
    } casos[] = {
        {"3509502", TPrepNFSeOs::TFim::Preparacao, nullptr, 1, 0},
        {"9000003", TPrepNFSeOs::TFim::Preparacao, nullptr, 1, 0},
        {"9000001", TPrepNFSeOs::TFim::Preparacao, nullptr, 0, 1},
        {"3550308", TPrepNFSeOs::TFim::Indisponivel, "PAULISTANA", 0, 0},
        {"2927408", TPrepNFSeOs::TFim::Indisponivel, "SALVADOR", 0, 0},
        {"4113700", TPrepNFSeOs::TFim::Indisponivel, "SIGCORP", 0, 0},
        {"9000004", TPrepNFSeOs::TFim::Indisponivel, "GINFES", 0, 0},
        {"9000002", TPrepNFSeOs::TFim::Indisponivel, "XPTO", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.municipio);
        municipio(c.municipio);
        prepZv.vezes = prepBetha.vezes = 0;
        b.msg.ditas.clear();
        EXPECT_EQ(executa(), c.fim);
        EXPECT_EQ(prepZv.vezes, c.zv);
        EXPECT_EQ(prepBetha.vezes, c.betha);
        if (c.nomeNoAviso)
            EXPECT_EQ(ultimoDito(), Janelas::kIndisponivel + s("\nSistema de NFS-e do município: ") + s(c.nomeNoAviso));
        else
            EXPECT_TRUE(b.msg.ditas.isEmpty());
    }
    // The engine's family takes the discount; the Betha family, whose RPS has no place for it, is
    // given what is paid.
    EXPECT_EQ(prepZv.propriedades.value(s("iTotSv")).toLongLong(), 35040);
    EXPECT_EQ(prepZv.propriedades.value(s("iTotDesc")).toLongLong(), 2015);
    EXPECT_EQ(prepBetha.propriedades.value(s("iTotSv")).toLongLong(), 35040 - 2015);
    EXPECT_EQ(prepBetha.propriedades.value(s("iTotDesc")).toLongLong(), 0);
    EXPECT_EQ(prepZv.propriedades.value(s("iCodOs")).toInt(), 70);
    EXPECT_EQ(prepZv.propriedades.value(s("iCodCli")).toInt(), 1);
    EXPECT_EQ(prepZv.propriedades.value(s("iCodRps")).toInt(), -1);

    // Until the engine's preparation window is in the program, its cities are told so too.
    registros.clear();
    municipio("3509502");
    b.msg.ditas.clear();
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Indisponivel);
    EXPECT_EQ(ultimoDito(), FamiliasNFSe::TextoIndisponivel(s("ZV")));
}

// A code that is no municipality (any IBGE one has the national standard): the question, and on
// Yes the list of the cities there are, by state.
TEST_F(PrepNFSe, ACityWithoutARowOffersTheList)
{
    municipio("9999998");
    for (const bool sim : {false, true}) {
        SCOPED_TRACE(sim);
        b.msg.ditas.clear();
        b.msg.respostas = {sim};
        QStringList ufs;
        if (sim)
            QuandoAbrir<TFrmListaCidNFSe>([&](TFrmListaCidNFSe* w) {
                for (int l = 0; l < w->DbGridCid->rowCount(); ++l)
                    ufs << w->DbGridCid->item(l, 0)->text() + w->DbGridCid->item(l, 1)->text();
                w->close();
            });
        EXPECT_EQ(executa(), TPrepNFSeOs::TFim::SemSistema);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto,
                  s("Sistema de emissão da NFS-e não disponível para o município informado no cadastro da empresa.\nDeseja "
                    "visualizar a lista de cidades disponiveis no sistema da ZAVOR?"));
        EXPECT_EQ(prepZv.vezes, 0);
        if (sim) {
            EXPECT_EQ(ufs.size(), b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_MUN_NFSE")).toInt());
            QStringList ordenadas = ufs;
            ordenadas.sort();
            EXPECT_EQ(ufs, ordenadas);
            EXPECT_TRUE(ufs.contains(s("SPSão Paulo")));
        }
    }
}

// A new installation's company without a municipality is told that, and where to fill it in, not
// that its municipality has no system; nothing opens.
TEST_F(PrepNFSe, ACompanyWithoutAMunicipalityIsToldSo)
{
    municipio("");
    b.msg.ditas.clear();
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::SemSistema);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto,
              s("O cadastro da empresa não tem o município (código IBGE): informe-o em Administração > Cadastro Empresa. A NFS-e "
                "sai pelo sistema do município ou, onde não houver um, pelo padrão nacional."));
    EXPECT_EQ(prepZv.vezes, 0);
}

// A cancelled RPS: Yes detaches it and a new one is prepared; No opens the cancelled one. An RPS
// that is not cancelled opens without a question. The engine's window finds its RPS itself.
TEST_F(PrepNFSe, ACancelledRps)
{
    cidade("9000001", "N", "BETHA");
    municipio("9000001");
    falsa("TFrmPrepNFSeBetha", prepBetha);
    b.Sql(s("INSERT INTO TAB_CFG_NFSE_BETHA (CM_COD_CFG_BETHA) VALUES (1)"));
    b.Sql(s("INSERT INTO TAB_RPS_BETHA (CM_COD_RPS_BETHA, CM_COD_OS, CM_SITU_RPS) VALUES (5, 70, 'CA')"));
    b.msg.respostas = {false};
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_EQ(prepBetha.propriedades.value(s("iCodRps")).toInt(), 5);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_OS FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = 5")).toInt(), 70);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e para essa OS e reenviá-la(com um "
                                           "novo número/correções etc)."));

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_EQ(prepBetha.propriedades.value(s("iCodRps")).toInt(), -1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_OS FROM TAB_RPS_BETHA WHERE CM_COD_RPS_BETHA = 5")).toInt(), -1);

    b.Sql(s("INSERT INTO TAB_RPS_BETHA (CM_COD_RPS_BETHA, CM_COD_OS, CM_SITU_RPS) VALUES (6, 70, 'EM')"));
    b.msg.ditas.clear();
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_EQ(prepBetha.propriedades.value(s("iCodRps")).toInt(), 6);
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    municipio("3509502");
    b.Sql(s("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_SITU_RPS) VALUES (5, 70, 'CA')"));
    b.msg.ditas.clear();
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_EQ(prepZv.vezes, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_OS FROM TAB_RPS_ZV WHERE CM_COD_RPS_ZV = 5")).toInt(), 70);
}

// Every family whose RPS the dispatch finds: an RPS in any code the family's table reads as
// cancelled (São Paulo's three letters, FGMAISS's word and its older "CANCELADA") asks, and Yes
// detaches it for a new one; an RPS in any other state opens without a question.
TEST_F(PrepNFSe, ACancelledRpsInEveryFamilysOwnCodes)
{
    const QString pergunta = s("Essa NFS-e foi cancelada. Deseja criar uma nova NFS-e para essa OS e reenviá-la(com um novo "
                               "número/correções etc).");
    TJanelaFalsa prep, cfg;
    int iMunicipio = 9100000, iChave = 500, vistas = 0;
    for (const char* sistema : {"PAULISTANA", "FGMAISS", "SALVADOR", "BETHA", "GINFES", "SIGCORP", "IPM", "ACESSOR", "SIAPPA"}) {
        const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(s(sistema));
        ASSERT_NE(f, nullptr) << sistema;
        ASSERT_FALSE(f->bRpsNaJanela) << sistema;
        const TTabelaRpsNFSe* t = nullptr;
        for (const TTabelaRpsNFSe& u : TabelasRpsNFSe::kTodas)
            if (u.sTabela == QLatin1String(f->sTabelaRps))
                t = &u;
        ASSERT_NE(t, nullptr) << sistema;
        const QString sMunicipio = QString::number(++iMunicipio);
        cidade(sMunicipio.toLatin1().constData(), "N", sistema);
        municipio(sMunicipio.toLatin1().constData());
        // The family's settings window, shown while its table is empty, saves.
        falsa(f->sJanelaPrep, prep);
        falsa(f->sJanelaCfg, cfg);
        for (const TSituacaoRps situacao : {TSituacaoRps::Preparado, TSituacaoRps::Enviado, TSituacaoRps::Emitido, TSituacaoRps::Cancelado}) {
            for (const QString& codigo : t->codigos.Lidos(situacao)) {
                SCOPED_TRACE((QLatin1String(sistema) + QLatin1Char(' ') + codigo).toStdString());
                const bool bCancelado = situacao == TSituacaoRps::Cancelado;
                b.Sql(QStringLiteral("DELETE FROM %1").arg(t->sTabela));
                b.Sql(QStringLiteral("INSERT INTO %1 (%2, CM_COD_OS, %3) VALUES (?, 70, ?)").arg(t->sTabela, t->sChave, t->sColuna),
                      {++iChave, codigo});
                b.msg.ditas.clear();
                b.msg.respostas = {true};
                prep.propriedades.clear();
                EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
                EXPECT_EQ(b.msg.Textos().contains(pergunta), bCancelado);
                EXPECT_EQ(prep.propriedades.value(s("iCodRps")).toInt(), bCancelado ? -1 : iChave);
                EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_OS FROM %1 WHERE %2 = ?").arg(t->sTabela, t->sChave), {iChave}).toInt(),
                          bCancelado ? -1 : 70);
                ++vistas;
            }
        }
    }
    // Nine families, four states each, and FGMAISS's older cancelled word.
    EXPECT_EQ(vistas, 9 * 4 + 1);
}

// The settings on first use: closed without saving stops with its notice; saved goes on.
TEST_F(PrepNFSe, SettingsOnFirstUse)
{
    b.Sql(s("DELETE FROM TAB_CFG_NFSE_ZV"));
    cfgZv.bAceita = false;
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::SemConfiguracao);
    EXPECT_EQ(cfgZv.vezes, 1);
    EXPECT_EQ(prepZv.vezes, 0);
    EXPECT_EQ(ultimoDito(), s("É necessário configurar a NFs-e antes de utilizá-la.\nTente novamente e o sistema irá abrir a "
                              "janela de configuração."));
    cfgZv.bAceita = true;
    EXPECT_EQ(executa(), TPrepNFSeOs::TFim::Preparacao);
    EXPECT_EQ(cfgZv.vezes, 2);
    EXPECT_EQ(prepZv.vezes, 1);
}

// The company's CNPJ and municipal registration, as stored, answered and typed.
TEST_F(PrepNFSe, CnpjAndRegistrationPrompts)
{
    const QString perguntaCnpj = s("Necessário informa o CNPJ da sua empresa. Deseja informar agora?");
    const QString corrige = s("O CNPJ informado está incorreto. Deseja corrigir agora?");
    const QString incorreto = s("O CNPJ informado está incorreto.");
    const QString perguntaIM = s("Necessário informa a Inscrição Municipal da sua empresa. Deseja informar agora?");
    const struct {
        const char* cnpj;
        const char* im;
        QList<bool> respostas;
        QStringList digitados;
        TPrepNFSeOs::TFim fim;
        QStringList ditas;
        const char* cnpjDepois;
        const char* imDepois;
    } casos[] = {
        {kCnpjValido, "4455", {}, {}, TPrepNFSeOs::TFim::Preparacao, {}, kCnpjValido, "4455"},
        {"11.222.333/0001-81", "4455", {}, {}, TPrepNFSeOs::TFim::Preparacao, {}, "11.222.333/0001-81", "4455"},
        {"", "4455", {false}, {}, TPrepNFSeOs::TFim::Preparacao, {perguntaCnpj}, "", "4455"},
        {"", "4455", {true}, {s("")}, TPrepNFSeOs::TFim::Preparacao, {perguntaCnpj}, "", "4455"},
        {"", "4455", {true}, {s("11.222.333/0001-00")}, TPrepNFSeOs::TFim::Emitente, {perguntaCnpj, incorreto}, "", "4455"},
        {"", "4455", {true}, {s(" 11.222.333/0001-81 ")}, TPrepNFSeOs::TFim::Preparacao, {perguntaCnpj}, kCnpjValido, "4455"},
        {"11222333000100", "4455", {false}, {}, TPrepNFSeOs::TFim::Emitente, {corrige}, "11222333000100", "4455"},
        {"11222333000100", "4455", {true}, {s("12")}, TPrepNFSeOs::TFim::Emitente, {corrige, incorreto}, "11222333000100", "4455"},
        // A right number typed is stored, and the user presses the button again.
        {"11222333000100", "4455", {true}, {s(kCnpjValido)}, TPrepNFSeOs::TFim::Emitente, {corrige}, kCnpjValido, "4455"},
        {kCnpjValido, "", {false}, {}, TPrepNFSeOs::TFim::Preparacao, {perguntaIM}, kCnpjValido, ""},
        {kCnpjValido, "", {true}, {s(" ")}, TPrepNFSeOs::TFim::Emitente, {perguntaIM}, kCnpjValido, ""},
        {kCnpjValido, "", {true}, {s("12.345-6")}, TPrepNFSeOs::TFim::Preparacao, {perguntaIM}, kCnpjValido, "123456"},
        {"", "", {true, true}, {s(""), s("99")}, TPrepNFSeOs::TFim::Preparacao, {perguntaCnpj, perguntaIM}, "", "99"},
    };
    int i = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(i++);
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_CNPJ = ?, CM_INS_MUN = ?"), {s(c.cnpj), s(c.im)});
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        digitados = c.digitados;
        prepZv.vezes = 0;
        EXPECT_EQ(executa(), c.fim);
        EXPECT_EQ(b.msg.Textos(), c.ditas);
        EXPECT_EQ(prepZv.vezes, c.fim == TPrepNFSeOs::TFim::Preparacao ? 1 : 0);
        EXPECT_EQ(b.Valor(s("SELECT CM_CNPJ FROM TAB_CAD_AUT")).toString(), s(c.cnpjDepois));
        EXPECT_EQ(b.Valor(s("SELECT CM_INS_MUN FROM TAB_CAD_AUT")).toString(), s(c.imDepois));
        EXPECT_TRUE(digitados.isEmpty());
    }
}

// The launcher's "NFS-e": shown, and through the company's system: the list question for a city
// without a row, the family's control list (the engine's, Salvador's) where it is in the program.
TEST_F(PrepNFSe, LauncherNFSe)
{
    // The program's own registrations, the launcher's logic among them.
    registros.clear();
    escopo.reset();
    TFrmBotoes botoes(*b.dm);
    const TAcaoLancamento* acao = AcoesLancamento::Procura(s("BtnCtrNFSESP"));
    ASSERT_NE(acao, nullptr);
    EXPECT_TRUE(acao->Disponivel());
    TLancamento l{*b.dm, botoes, *acao, nullptr};
    const struct {
        const char* municipio;
        const char* janela; // null: the list question
    } casos[] = {
        {"3509502", "TFrmCtrNFSeZv"},
        {"2927408", "TFrmCtrNFSeSalvador"},
        {"1100015", "TFrmCtrNFSeZv"}, // outside the city list: the national standard
        {"9999998", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.municipio);
        municipio(c.municipio);
        b.msg.ditas.clear();
        // Each modal window that opens (the list, and the settings it asks for) is noted and closed.
        QStringList abertas;
        QTimer fecha;
        QObject::connect(&fecha, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                abertas << QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        fecha.start(20);
        ASSERT_TRUE(Janelas::ExecutaLancador(s("BtnCtrNFSESP"), l));
        fecha.stop();
        if (c.janela)
            EXPECT_TRUE(abertas.contains(s(c.janela))) << abertas.join(s(", ")).toStdString();
        else {
            ASSERT_FALSE(b.msg.ditas.isEmpty());
            EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Sistema de emissão da NFS-e não disponível")));
        }
    }
}
