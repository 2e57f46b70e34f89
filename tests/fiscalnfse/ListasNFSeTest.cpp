// Every family's control list, as the launcher opens it by its class name, stands on the one list
// frame: its rows read from the family's table with the state's words of the family's codes, and
// "Modo administrativo" > "Alterar situação" offering the family's states, each entry writing its
// code.
#include "fiscal/nfse/comum/FrmCtrNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/SenhaInt.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "support/Ambiente.h"
#include "support/SenhasTeste.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

struct TCasoListaNFSe {
    const char* sistema;
    const char* tabela;
    const char* chave;
    const char* colunaSitu;
    const char* colunaNome; // null: the taker's name comes from the customer record
    const char* emitido;
    const char* cancelado;
    const char* preparado;
    const char* enviado;
    // The states "Alterar situação" offers, as its entries (empty: no administrative menu).
    QStringList situacoesAdm;
};

const QStringList kQuatro = {s("Preparado"), s("Enviado"), s("Emitido"), s("Cancelado")};

const TCasoListaNFSe kCasos[] = {
    {"ZV", "TAB_RPS_ZV", "CM_COD_RPS_ZV", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", kQuatro},
    {"SALVADOR", "TAB_RPS_SALVADOR", "CM_COD_RPS_SALVADOR", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", kQuatro},
    {"BETHA", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", kQuatro},
    {"GINFES", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", kQuatro},
    {"SIGCORP", "TAB_RPS_SIGCORP", "CM_COD_RPS_SIGCORP", "CM_STA_TUS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", kQuatro},
    {"IPM", "TAB_RPS_IPM", "CM_COD_RPS_IPM", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", {s("Preparado"), s("Emitido"), s("Cancelado")}},
    // Acessor's provider cancels nothing: a note cancelled on the city's site is marked here.
    {"ACESSOR", "TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR", "CM_SITU_RPS", "CM_RAZ_SOC", "EM", "CA", "PR", "EV", {s("Cancelado")}},
    {"SIAPPA", "TAB_RPS_SIAPPA", "CM_COD_RPS_SIAPPA", "CM_SITU_RPS", "CM_TOM_NOME_RSO", "EM", "CA", "PR", "EV", {s("Preparado")}},
    {"FGMAISS", "TAB_RPS_FGMAISS", "CM_COD_RPS_FGMAISS", "CM_STA_TUS", nullptr, "EMITIDO", "CANCELADO", "PREPARADA", "ENVIADO", kQuatro},
    {"PAULISTANA", "TAB_CAD_NFSE", "CM_COD_RPS_NFSE", "CM_STA_TUS", "CM_RAZ_SOC", "EMT", "CAN", "PRE", "ENV", {}},
};

struct ListasNFSe : ::testing::TestWithParam<TCasoListaNFSe> {
    TTesteBanco b;
    QString segredo = SenhasTeste::SenhaTexto("suporte");
    ListasNFSe()
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (20, 'OFICINA ALFA')"));
        Instalacao::GravaSegredo(TSenhaInt::kChaveSegredo, segredo);
    }
    void rps(const TCasoListaNFSe& k, int chave, const char* situ)
    {
        const QString nome = k.colunaNome ? s(", %1").arg(s(k.colunaNome)) : QString();
        b.Sql(s("INSERT INTO %1 (%2, CM_COD_OS, CM_COD_CLI, CM_DAT_EMI, %3%4) VALUES (?, 0, 20, ?, ?%5)")
                  .arg(s(k.tabela), s(k.chave), s(k.colunaSitu), nome, k.colunaNome ? s(", 'OFICINA ALFA'") : QString()),
              {chave, b.dm->DataServidor(), s(situ)});
    }
    static QAction* entrada(const QList<QAction*>& acoes, const QString& texto)
    {
        for (QAction* a : acoes)
            if (a->text() == texto)
                return a;
        return nullptr;
    }
};

} // namespace

TEST_P(ListasNFSe, OnTheOneFrameWithTheFamilysCodes)
{
    const TCasoListaNFSe& k = GetParam();
    const FamiliasNFSe::TFamilia* f = FamiliasNFSe::Familia(s(k.sistema));
    ASSERT_TRUE(f);
    const std::unique_ptr<QDialog> janela(Janelas::Cria(s(f->sJanelaLista), *b.dm, nullptr));
    auto* w = qobject_cast<TFrmCtrNFSe*>(janela.get());
    ASSERT_TRUE(w) << f->sJanelaLista;
    rps(k, 1, k.emitido);
    rps(k, 2, k.cancelado);
    w->Filtra();
    ASSERT_EQ(w->wwDBGrid1->rowCount(), 2);
    int situ = -1;
    for (int c = 0; c < w->wwDBGrid1->columnCount(); ++c)
        if (w->wwDBGrid1->Titulo(c).startsWith(s("Situa")))
            situ = c;
    ASSERT_GE(situ, 0);
    QStringList textos;
    for (int r = 0; r < 2; ++r)
        textos << w->wwDBGrid1->Texto(r, situ);
    textos.sort();
    EXPECT_EQ(textos, (QStringList{s("CANCELADO"), s("EMITIDO")}));
    // The frame's bar: its consult and cancel on the frame's buttons.
    EXPECT_TRUE(w->BtnConsultar);
    EXPECT_TRUE(w->BtnCancelar);

    QAction* adm = entrada(w->wwDBGrid1->actions(), s("Modo administrativo"));
    if (k.situacoesAdm.isEmpty()) {
        EXPECT_FALSE(adm);
        return;
    }
    ASSERT_TRUE(adm && adm->menu());
    QAction* alterar = entrada(adm->menu()->actions(), s("Alterar situação"));
    ASSERT_TRUE(alterar && alterar->menu());
    QStringList entradas;
    for (QAction* a : alterar->menu()->actions())
        entradas << a->text();
    EXPECT_EQ(entradas, k.situacoesAdm);
    // Each entry in turn on the issued row ("Preparado" first), behind the support password: the
    // family's code of that state written.
    const QMap<QString, const char*> codigos = {
        {s("Preparado"), k.preparado}, {s("Enviado"), k.enviado}, {s("Emitido"), k.emitido}, {s("Cancelado"), k.cancelado}};
    for (const QString& e : k.situacoesAdm) {
        SCOPED_TRACE(e.toStdString());
        for (int r = 0; r < w->Ctr.Linhas().size(); ++r)
            if (w->Ctr.Linhas().Valor(r, s(k.chave)).toInt() == 1)
                w->wwDBGrid1->setCurrentCell(r, 0);
        ASSERT_EQ(w->CodRpsAtual(), 1);
        b.msg.ditas.clear();
        b.msg.senhasInt = {[this](const QString& codigo) { return TSenhaInt::Resposta(codigo, segredo); }};
        entrada(alterar->menu()->actions(), e)->trigger();
        EXPECT_EQ(b.Valor(s("SELECT %1 FROM %2 WHERE %3 = 1").arg(s(k.colunaSitu), s(k.tabela), s(k.chave))).toString().trimmed(),
                  s(codigos.value(e)));
        EXPECT_TRUE(b.msg.Textos().contains(s("Status alterado.")));
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, ListasNFSe, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<TCasoListaNFSe>& i) { return std::string(i.param.sistema); });

// A list the database refuses to read (here a table that is not there) tells the engine's text
// and keeps the rows it had; nothing leaves the frame.
TEST(ListasNFSeLeitura, ARefusedReadIsTold)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_DAT_EMI, CM_RAZ_SOC, CM_SITU_RPS) VALUES (1, 0, ?, 'OFICINA', 'EM')"),
          {b.dm->DataServidor()});
    TListaNFSe lista = {"TAB_RPS_ZV", "CM_COD_RPS_ZV", "CM_RAZ_SOC", "CM_DAT_EMI DESC", "TAB_CFG_NFSE_ZV", "TFrmCfgNFSeZv", ""};
    TFrmCtrNFSe w(*b.dm, lista);
    w.Filtra();
    ASSERT_EQ(w.wwDBGrid1->rowCount(), 1);
    lista.sTabela = "TAB_RPS_QUE_NAO_HA";
    w.Filtra();
    EXPECT_EQ(w.wwDBGrid1->rowCount(), 1);
    EXPECT_EQ(w.CodRpsAtual(), 1);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(b.msg.ditas.first().texto.contains(s("TAB_RPS_QUE_NAO_HA"))) << b.msg.ditas.first().texto.toStdString();
}

// São Paulo's list: a row without a day is in every period, the taker found whatever the case
// it was stored in, an older row only in its period.
TEST(ListasNFSeSaoPaulo, RowsWithoutADayAndTheTakerInAnyCase)
{
    TTesteBanco b;
    const QDate hoje = b.dm->DataServidor();
    const struct {
        int chave;
        QVariant dia;
        const char* tomador;
    } linhas[] = {{1, QVariant(QMetaType::fromType<QDate>()), "oficina alfa"}, {2, hoje, "BETA PECAS"}, {3, hoje.addMonths(-3), "ALFA MOTORES"}};
    for (const auto& l : linhas)
        b.Sql(s("INSERT INTO TAB_CAD_NFSE (CM_COD_RPS_NFSE, CM_COD_OS, CM_DAT_EMI, CM_RAZ_SOC, CM_STA_TUS) VALUES (?, 0, ?, ?, 'EMT')"),
              {l.chave, l.dia, s(l.tomador)});
    const std::unique_ptr<QDialog> janela(Janelas::Cria(s("TFrmCtrNFSESP"), *b.dm, nullptr));
    auto* w = qobject_cast<TFrmCtrNFSe*>(janela.get());
    ASSERT_TRUE(w);
    const struct {
        const char* nome;
        QList<int> chaves;
    } casos[] = {{"", {1, 2}}, {"Alfa", {1}}, {"beta", {2}}, {"gama", {}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        w->EdtDest->setText(s(k.nome));
        w->Filtra();
        QList<int> chaves;
        for (int r = 0; r < w->Ctr.Linhas().size(); ++r)
            chaves << w->Ctr.Linhas().Valor(r, s("CM_COD_RPS_NFSE")).toInt();
        std::sort(chaves.begin(), chaves.end());
        EXPECT_EQ(chaves, k.chaves);
    }
}
