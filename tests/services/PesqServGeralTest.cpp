// The service finder: its list under each filter (text by name and code, inactive services, type,
// vehicle by links and by application text), the value and class of services priced by the
// minute and of outsourced ones, the pick in both modes with the "qty*" prefix, the services
// picked handed back however the window closes, and the window driven by its controls.
#include "services/FrmPesqServGeral.h"
#include "pickers/PesqServGeral.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/LeiturasBanco.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The services picked, "qty|service|value|supplier" each, in pick order.
QStringList escolhidos(const QList<TServicoEscolhido>& l)
{
    QStringList r;
    for (const TServicoEscolhido& e : l)
        r << QStringList{e.sQtd, QString::number(e.iCodSv), e.dValor.TextoSimples(), QString::number(e.iCodFor)}.join(QLatin1Char('|'));
    return r;
}

// What the closed window hands its opener, read as AbreEscolha reads it.
QStringList escolhidos(const QDialog& f)
{
    const QVariant escolha = f.result() == QDialog::Accepted ? f.property(Janelas::kPropriedadeEscolha) : QVariant();
    return escolhidos(Janelas::TResposta(f.result(), escolha).Escolhidos<TServicoEscolhido>());
}

QList<int> codigos(TModeloServicos& m)
{
    while (m.canFetchMore())
        m.fetchMore();
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.Campo(i, s("CM_COD_SV")).toInt();
    return r;
}

class PesqServGeral : public ::testing::Test {
protected:
    TTesteBanco b;
    TPesqServGeral p{*b.dm};
    TModeloServicos m;
    int proximoDireito = 1;

    void exec(const QString& sql, const QVariantList& valores)
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
        for (const QVariant& v : valores)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // key, code, name, application, type, class, minutes, priced by the minute, value, status
    void servico(int cod, const char* codigo, const char* nome, const char* apl, int tip, int cla, int dur,
                 const char* valMin, double valor, const char* sta)
    {
        auto texto = [](const char* t) { return t ? QVariant(s(t)) : QVariant(QMetaType(QMetaType::QString)); };
        exec(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_DES_SV, CM_APL_SV, CM_COD_TIP, CM_COD_CLA, "
               "CM_DUR_CAO, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {cod, texto(codigo), texto(nome), s("FEITO: ") + s(nome), texto(apl),
              tip > 0 ? QVariant(tip) : QVariant(QMetaType(QMetaType::Int)), cla, dur, texto(valMin), valor, texto(sta)});
    }
    void direito(int usr, int tel, int per)
    {
        exec(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
             {proximoDireito++, usr, tel, per});
    }

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
        b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (2, 'ELETRICA')"));
        b.Sql(s("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = 1.50 WHERE CM_COD_CLA = 1"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC) VALUES (1, 'GOL 1.0')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC) VALUES (2, 'PALIO')"));
        servico(1, "TR01", "TROCA DE OLEO", nullptr, 1, 1, 0, "N", 50, "AT");
        servico(2, "AL10", "ALINHAMENTO", "GOL, PALIO", 1, 1, 0, "N", 80, nullptr);
        servico(3, "TR02", "REVISAO GERAL", nullptr, 1, 1, 45, "S", 10, "AT");
        servico(4, "TRX9", "BALANCEAMENTO", nullptr, 2, 1, 0, "N", 60, "IN");
        servico(5, "EL01", "TROCA DE LAMPADA", nullptr, 2, 1, 0, "N", 15, "IN");
        servico(6, "EL02", "REGULAGEM FAROL", nullptr, 0, 9, 30, "S", 0, "AT");
        servico(7, "MT01", "TROCA DE CORREIA", "ONIX", 1, 1, 0, "N", 120, "AT");
        b.Sql(s("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (1, 1, 7)"));
        b.Sql(s("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (2, 2, 6)"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (10, 'AUTO ELETRICA SILVA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (11, 'RETIFICA CENTRAL')"));
        b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (1, 10, 3, 80)"));
        b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (2, 11, 1, 0)"));
    }
};

struct TCaso {
    const char* nome;
    const char* texto;
    TPesqServGeral::TModoTexto modo;
    bool bInativos;
    const char* tipo;
    bool bVeiculo;
    const char* veiculo;
    QList<int> esperados; // in name order
};

TEST_F(PesqServGeral, FiltrosDaLista)
{
    using M = TPesqServGeral::TModoTexto;
    const TCaso casos[] = {
        {"inicia com: nome ou código, só ativos", "TR", M::IniciaCom, false, "Todos", false, "", {3, 7, 1}},
        // Ticked, an inactive service matching by its code alone (4) is listed like one matching
        // by name (5).
        {"inicia com, com inativos: por código também", "TR", M::IniciaCom, true, "Todos", false, "", {4, 3, 7, 5, 1}},
        {"sem inativos nenhum inativo, nem pelo nome", "TROCA", M::IniciaCom, false, "Todos", false, "", {7, 1}},
        {"tem: no meio do nome", "OLEO", M::Tem, false, "Todos", false, "", {1}},
        {"inicia com não acha o meio", "OLEO", M::IniciaCom, false, "Todos", false, "", {}},
        {"tem: no meio do código", "02", M::Tem, true, "Todos", false, "", {6, 3}},
        {"o % digitado", "T%CA", M::IniciaCom, false, "Todos", false, "", {7, 1}},
        {"quantidade antes do * buscada como digitada", "2*TROCA", M::IniciaCom, true, "Todos", false, "", {}},
        {"texto mais longo que as colunas", nullptr, M::Tem, true, "Todos", false, "", {}},
        {"tipo", "", M::IniciaCom, true, "ELETRICA", false, "", {4, 5}},
        {"tipo sem inativos", "", M::IniciaCom, false, "ELETRICA", false, "", {}},
        {"tipo que não existe mais: sem condição", "", M::IniciaCom, false, "FUNILARIA", false, "", {2, 6, 3, 7, 1}},
        {"veículo: vínculo ou aplicação", "", M::IniciaCom, true, "Todos", true, "GOL", {2, 7}},
        {"veículo: vínculo e aplicação de outro", "", M::IniciaCom, true, "Todos", true, "PALIO", {2, 6}},
        {"veículo com texto", "TROCA", M::IniciaCom, true, "Todos", true, "GOL", {7}},
        {"veículo em branco não filtra", "", M::IniciaCom, false, "Todos", true, "  ", {2, 6, 3, 7, 1}},
        {"veículo sem a caixa não filtra", "", M::IniciaCom, false, "Todos", false, "GOL", {2, 6, 3, 7, 1}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TPesqServGeral::TFiltro f;
        f.sTexto = c.texto ? s(c.texto) : QString(1500, QLatin1Char('A'));
        f.modo = c.modo;
        f.bInativos = c.bInativos;
        f.sTipo = s(c.tipo);
        f.bFiltraVeiculo = c.bVeiculo;
        f.sVeiculo = s(c.veiculo);
        p.Filtra(f, m);
        EXPECT_EQ(codigos(m), c.esperados);
        // Typed texts are bound, never part of the statement.
        QVariantList valores;
        if (c.texto && std::strlen(c.texto) >= 4)
            EXPECT_FALSE(p.Sql(f, valores).contains(s(c.texto)));
    }
}

// A text inside the names: the table read in its own order and the rows sorted, never the name
// index walked (each service read out of its place), equal names in the order of their records as
// the walk gave them; the vehicle's models read once and a row's links looked up by model,
// whether the text names none of the models, a few, or more than a list holds.
TEST_F(PesqServGeral, TemLeATabelaNaOrdemDelaEOsVinculosPeloModelo)
{
    for (int i = 20; i <= 22; ++i)
        servico(i, qPrintable(s("OL%1").arg(i)), "TROCA DE OLEO", nullptr, 1, 1, 0, "N", 50, "AT");
    for (int i = 0; i < 17; ++i) {
        exec(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC) VALUES (?, ?)"), {10 + i, s("FIAT %1").arg(i)});
        exec(s("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (?, ?, 21)"), {10 + i, 10 + i});
    }
    const auto leituras = [&](const char* tabela) { return LeiturasDaTabela(b.dm->DBAUTO(), s(tabela)); };
    qint64 nModelos = 0;
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.exec(s("SELECT COUNT(*) FROM TAB_CAD_VEC")) && q.next());
        nModelos = q.value(0).toLongLong();
    }
    const struct {
        const char* veiculo; // empty: no vehicle filter
        QList<int> esperados;
    } casos[] = {
        {"", {1, 20, 21, 22}},
        {"GOL", {}},            // a model linked to none of them, and no application holding it
        {"XYZ", {}},            // no model at all
        {"FIAT 3", {21}},       // one model
        {"FIAT", {21}},         // more models than a list of codes holds
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.veiculo);
        TPesqServGeral::TFiltro f;
        f.sTexto = s("OLEO");
        f.modo = TPesqServGeral::TModoTexto::Tem;
        f.bFiltraVeiculo = *c.veiculo != 0;
        f.sVeiculo = s(c.veiculo);
        const auto servicosAntes = leituras("TAB_CAD_SV");
        const auto modelosAntes = leituras("TAB_CAD_VEC");
        p.Filtra(f, m);
        EXPECT_EQ(codigos(m), c.esperados);
        const auto servicos = leituras("TAB_CAD_SV");
        EXPECT_EQ(servicos.iIndice - servicosAntes.iIndice, 0);
        EXPECT_EQ(servicos.iSequenciais - servicosAntes.iSequenciais, 10);
        const qint64 lidos = leituras("TAB_CAD_VEC").Todas() - modelosAntes.Todas();
        // The register once; a service's links joined to their models only past the list's size.
        if (!f.bFiltraVeiculo)
            EXPECT_EQ(lidos, 0);
        else if (std::strcmp(c.veiculo, "FIAT") == 0)
            EXPECT_GT(lidos, nModelos);
        else
            EXPECT_EQ(lidos, nModelos);
    }
}

TEST_F(PesqServGeral, OrdemEscolhida)
{
    using O = TPesqServGeral::TOrdem;
    const std::pair<O, QList<int>> casos[] = {
        {O::Nenhuma, {2, 6, 3, 7, 1}},  {O::Descricao, {2, 6, 3, 7, 1}}, {O::Codigo, {2, 6, 7, 1, 3}},
        {O::Valor, {6, 3, 1, 2, 7}}, // the stored value, not the per-minute one
    };
    for (const auto& [ordem, esperados] : casos) {
        TPesqServGeral::TFiltro f;
        f.bInativos = false;
        f.ordem = ordem;
        p.Filtra(f, m);
        EXPECT_EQ(codigos(m), esperados) << static_cast<int>(ordem);
    }
}

TEST_F(PesqServGeral, ValorClasseTipoEFornecedor)
{
    TPesqServGeral::TFiltro f;
    f.bInativos = false;
    p.Filtra(f, m);
    codigos(m);
    auto linha = [&](int cod) {
        for (int i = 0; i < m.rowCount(); ++i)
            if (m.Campo(i, s("CM_COD_SV")).toInt() == cod)
                return i;
        return -1;
    };
    const int revisao = linha(3);
    ASSERT_GE(revisao, 0);
    // 45 minutes of class A at 1,50 a minute.
    EXPECT_DOUBLE_EQ(m.Campo(revisao, s("VALOR")).toDouble(), 67.5);
    EXPECT_EQ(m.index(revisao, m.Coluna(s("VALOR"))).data().toString(), s("67,50"));
    EXPECT_EQ(m.Campo(revisao, s("CLASSE")).toString().trimmed(), s("A"));
    EXPECT_EQ(m.Campo(revisao, s("TIPO")).toString(), s("MECANICA"));
    EXPECT_EQ(m.Campo(revisao, s("CODFOR")).toInt(), -1);
    // A fixed value: no class letter. A class that does not exist: 0 and no letter; no type.
    EXPECT_DOUBLE_EQ(m.Campo(linha(1), s("VALOR")).toDouble(), 50);
    EXPECT_EQ(m.Campo(linha(1), s("CLASSE")).toString().trimmed(), QString());
    EXPECT_DOUBLE_EQ(m.Campo(linha(6), s("VALOR")).toDouble(), 0);
    EXPECT_EQ(m.Campo(linha(6), s("CLASSE")).toString().trimmed(), QString());
    EXPECT_EQ(m.Campo(linha(6), s("TIPO")).toString(), QString());
    EXPECT_EQ(m.headerData(m.Coluna(s("CM_NOM_SV")), Qt::Horizontal).toString(), s("Descrição"));

    // Outsourced: one row per supplier's price; a price of 0 falls back to the service's value.
    p.bTerceiros = true;
    f.bInativos = true;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{3, 1}));
    EXPECT_DOUBLE_EQ(m.Campo(0, s("VALOR")).toDouble(), 80);
    EXPECT_EQ(m.Campo(0, s("FORNEC")).toString(), s("AUTO ELETRICA SILVA"));
    EXPECT_EQ(m.Campo(0, s("CODFOR")).toInt(), 10);
    EXPECT_DOUBLE_EQ(m.Campo(1, s("VALOR")).toDouble(), 50);
    EXPECT_EQ(m.Campo(1, s("FORNEC")).toString(), s("RETIFICA CENTRAL"));
    // By value the supplier's price orders.
    f.ordem = TPesqServGeral::TOrdem::Valor;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1, 3}));
}

TEST_F(PesqServGeral, EscolhaNaListaEPrefixoDeQuantidade)
{
    TPesqServGeral::TFiltro f;
    f.sTexto = s("REVISAO");
    p.Filtra(f, m);
    const TPesqServGeral::TServico revisao = TPesqServGeral::Servico(m, 0);
    ASSERT_TRUE(revisao.bLinha);
    b.msg.ditas.clear();

    // "2*": no prompt.
    EXPECT_EQ(p.Escolhe(revisao, s("2*")), TPesqServGeral::TResultado::Incluido);
    EXPECT_EQ(escolhidos(p.Escolhidos()), QStringList{s("2|3|67,50|-1")});
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // Otherwise the prompt; the same service twice is two entries; a cancelled prompt adds none.
    b.msg.quantidades = {s("1,5"), QString()};
    EXPECT_EQ(p.Escolhe(revisao, s("REVISAO")), TPesqServGeral::TResultado::Incluido);
    EXPECT_EQ(p.Escolhe(revisao, s("REVISAO")), TPesqServGeral::TResultado::Nada);
    EXPECT_EQ(escolhidos(p.Escolhidos()), (QStringList{s("2|3|67,50|-1"), s("1,5|3|67,50|-1")}));
    // "*" with nothing before it, or something that is no quantity: the notice, nothing added.
    for (const auto& [texto, aviso] : {std::pair{"*REVISAO", "Ao usar o \"*\" você deve digitar antes uma quantidade."},
                                       {" *", "Ao usar o \"*\" você deve digitar antes uma quantidade."},
                                       {"2;1*", "Quantidade inválida."}}) {
        b.msg.ditas.clear();
        EXPECT_EQ(p.Escolhe(revisao, s(texto)), TPesqServGeral::TResultado::FocoPesquisa) << texto;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(aviso)});
    }
    EXPECT_EQ(escolhidos(p.Escolhidos()), (QStringList{s("2|3|67,50|-1"), s("1,5|3|67,50|-1")}));
    // No row: nothing.
    EXPECT_EQ(p.Escolhe(TPesqServGeral::Servico(m, 5), s("1*")), TPesqServGeral::TResultado::Nada);

    // Outsourced: the supplier's price and key.
    p.bTerceiros = true;
    p.Filtra(f, m);
    p.Escolhe(TPesqServGeral::Servico(m, 0), s("1*"));
    EXPECT_EQ(escolhidos(p.Escolhidos()), (QStringList{s("2|3|67,50|-1"), s("1,5|3|67,50|-1"), s("1|3|80,00|10")}));
}

TEST_F(PesqServGeral, EscolhaUnicaComDireito33)
{
    p.bSeleciona = true;
    TPesqServGeral::TFiltro f;
    f.sTexto = s("ZZZ");
    p.Filtra(f, m);
    // An empty list gives 0.
    EXPECT_EQ(p.Selecionado(), -1);
    EXPECT_EQ(p.Escolhe(TPesqServGeral::Servico(m, 0), QString()), TPesqServGeral::TResultado::Selecionado);
    EXPECT_EQ(p.Selecionado(), 0);

    f.sTexto = s("ALIN");
    p.Filtra(f, m);
    const TPesqServGeral::TServico sv = TPesqServGeral::Servico(m, 0);
    b.dm->iCodLogado = 5;
    direito(5, 33, 1);
    direito(5, 56, 1);
    // Refused, nobody identifies: nothing chosen, the window stays.
    EXPECT_EQ(p.Escolhe(sv, QString()), TPesqServGeral::TResultado::Nada);
    EXPECT_EQ(p.Selecionado(), -1);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 33);
    // The fiscal document's preparation does not ask.
    p.bNFE = true;
    EXPECT_EQ(p.Escolhe(sv, QString()), TPesqServGeral::TResultado::Selecionado);
    EXPECT_EQ(p.Selecionado(), 2);
    EXPECT_EQ(b.msg.pedidosID.size(), 1);
    // With the right.
    p.bNFE = false;
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 33"));
    EXPECT_EQ(p.Escolhe(sv, QString()), TPesqServGeral::TResultado::Selecionado);
    EXPECT_EQ(p.Selecionado(), 2);
}

TEST(PesqServGeralTexto, PrimeiraPalavra)
{
    EXPECT_EQ(TPesqServGeral::PrimeiraPalavra(s("GOL 1.0")), s("GOL"));
    EXPECT_EQ(TPesqServGeral::PrimeiraPalavra(s("GOL")), s("GOL"));
}

// ---- the window ---------------------------------------------------------------------------------

class FrmPesqServGeral : public PesqServGeral {
protected:
    std::unique_ptr<TFrmPesqServGeral> abre(std::initializer_list<std::pair<const char*, QVariant>> opcoes)
    {
        auto* f = qobject_cast<TFrmPesqServGeral*>(Janelas::Cria(s("TFrmPesqServGeral"), *b.dm, nullptr));
        EXPECT_NE(f, nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        for (const auto& [nome, valor] : opcoes)
            f->setProperty(nome, valor);
        f->show();
        QCoreApplication::processEvents();
        return std::unique_ptr<TFrmPesqServGeral>(f);
    }
    template <class T>
    T* controle(QWidget* f, const char* nome)
    {
        T* c = f->findChild<T*>(s(nome));
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
};

TEST_F(FrmPesqServGeral, ListaPeloVeiculoDoDocumentoEEscolhas)
{
    auto f = abre({{"sPesq", s("troca")}, {"svec", s(" GOL 1.0 ")}});
    EXPECT_EQ(f->windowTitle(), s("PESQUISA GERAL DE SERVIÇOS <ESC - PARA FECHAR>"));
    auto* pesq = controle<QLineEdit>(f.get(), "EdtPesq");
    auto* vec = controle<QLineEdit>(f.get(), "EdtPesqVec");
    auto* grade = controle<QTableView>(f.get(), "wwDBGrid4");
    auto* aplic = controle<QCheckBox>(f.get(), "ChkFiltroAplic");
    EXPECT_EQ(pesq->text(), s("TROCA"));
    // The first word only, by default; the vehicle filter starts unticked, inactive ones listed.
    EXPECT_EQ(vec->text(), s("GOL"));
    EXPECT_FALSE(aplic->isChecked());
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{7, 5, 1}));
    // Once the window is active the user types on: the search text has the focus.
    EXPECT_TRUE(pesq->hasFocus());
    EXPECT_TRUE(grade->isColumnHidden(f->Modelo().Coluna(s("FORNEC"))));
    EXPECT_TRUE(grade->isColumnHidden(f->Modelo().Coluna(s("CM_COD_SV"))));
    EXPECT_FALSE(grade->isColumnHidden(f->Modelo().Coluna(s("VALOR"))));
    EXPECT_EQ(controle<QPlainTextEdit>(f.get(), "MemAplicacao")->toPlainText(), s("ONIX"));

    // Enter in the vehicle text ticks the filter.
    vec->setFocus();
    QTest::keyClick(vec, Qt::Key_Return);
    EXPECT_TRUE(aplic->isChecked());
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{7}));
    // Blanking the vehicle filters at once.
    vec->clear();
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{7, 5, 1}));
    // "Incluir inativos" flips and filters.
    controle<QCheckBox>(f.get(), "ChkIncluiInat")->click();
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{7, 1}));

    // Enter in the list picks through the prompt; the search text gets the focus back.
    b.msg.quantidades = {s("2")};
    grade->setFocus();
    grade->setCurrentIndex(f->Modelo().index(1, 0));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(escolhidos(f->Logica().Escolhidos()), QStringList{s("2|1|50,00|-1")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(pesq->hasFocus());
    controle<QComboBox>(f.get(), "CmbTipo")->setCurrentIndex(1); // "Tem"
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    // Left with Esc, the window still hands back the pick confirmed in it: in list mode every
    // close is OK.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(escolhidos(*f), QStringList{s("2|1|50,00|-1")});

    // The ticks and the kind of filter come back as they were left.
    auto outra = abre({});
    EXPECT_EQ(controle<QComboBox>(outra.get(), "CmbTipo")->currentText(), s("Tem"));
    EXPECT_FALSE(controle<QCheckBox>(outra.get(), "ChkIncluiInat")->isChecked());
    EXPECT_TRUE(controle<QCheckBox>(outra.get(), "ChkFiltroAplic")->isChecked());
    EXPECT_EQ(controle<QComboBox>(outra.get(), "CmbBoxOrdena")->currentIndex(), -1);
}

TEST_F(FrmPesqServGeral, PrimeiraPalavraTipoEOrdem)
{
    auto f = abre({});
    auto* vec = controle<QLineEdit>(f.get(), "EdtPesqVec");
    auto* primeira = controle<QCheckBox>(f.get(), "ChkPrimeira");
    primeira->click(); // off
    vec->setText(s("GOL 1.0"));
    EXPECT_EQ(vec->text(), s("GOL 1.0"));
    primeira->click(); // on: cut
    EXPECT_EQ(vec->text(), s("GOL"));

    // The type drop-down offers types registered meanwhile when it opens.
    b.Sql(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (3, 'FUNILARIA')"));
    auto* tipo = controle<QComboBox>(f.get(), "CmbGrupo");
    tipo->showPopup();
    tipo->hidePopup();
    EXPECT_EQ(tipo->count(), 4);
    EXPECT_EQ(tipo->itemText(0), s("Todos"));
    EXPECT_EQ(tipo->itemText(1), s("ELETRICA"));
    tipo->setCurrentIndex(tipo->findText(s("ELETRICA")));
    emit tipo->activated(tipo->currentIndex());
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{4, 5}));
    auto* ordena = controle<QComboBox>(f.get(), "CmbBoxOrdena");
    ordena->setCurrentIndex(4); // "Código"
    emit ordena->activated(4);
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{5, 4}));
}

TEST_F(FrmPesqServGeral, EscolhaUnicaEOutsourced)
{
    {
        // Closed with Esc at once: no pick.
        auto f = abre({{"sPesq", s("TROCA")}});
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(escolhidos(*f), QStringList());
    }
    {
        auto f = abre({{"bSeleciona", true}, {"bNFE", true}, {"sPesq", s("ZZZ")}});
        EXPECT_FALSE(f->Escolha().isValid());
        f->wwDBGrid4DblClick();
        EXPECT_EQ(f->result(), QDialog::Accepted);
        EXPECT_EQ(f->Escolha(), QVariant(0));
    }
    {
        // A single pick left with Esc chose nothing.
        auto f = abre({{"bSeleciona", true}, {"bNFE", true}, {"sPesq", s("TROCA")}});
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_FALSE(f->Escolha().isValid());
    }
    auto f = abre({{"bTerceiros", true}});
    auto* grade = controle<QTableView>(f.get(), "wwDBGrid4");
    EXPECT_FALSE(grade->isColumnHidden(f->Modelo().Coluna(s("FORNEC"))));
    EXPECT_EQ(f->Modelo().headerData(f->Modelo().Coluna(s("FORNEC")), Qt::Horizontal).toString(), s("Fornecedor"));
    EXPECT_EQ(codigos(f->Modelo()), (QList<int>{3, 1}));
    f->EdtPesq->setText(s("1*"));
    grade->setCurrentIndex(f->Modelo().index(0, 0));
    f->wwDBGrid4DblClick();
    EXPECT_EQ(escolhidos(f->Logica().Escolhidos()), QStringList{s("1|3|80,00|10")});
    f->close(); // its close button
    EXPECT_EQ(escolhidos(*f), QStringList{s("1|3|80,00|10")});
}

TEST_F(FrmPesqServGeral, CadServicosPedeODireitoEFiltraDeNovo)
{
    Janelas::TEscopo escopo; // the register is a stand-in here
    int abertos = 0;
    Janelas::TRegistro cadastro(s("TFrmCadsv"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [this, d, &abertos] {
            ++abertos;
            servico(8, "TR03", "TROCA DE PASTILHA", nullptr, 1, 1, 0, "N", 90, "AT");
            d->accept();
        });
        return d;
    });
    b.dm->iCodLogado = 5;
    direito(5, 33, 1);
    direito(5, 56, 1);
    TFrmPesqServGeral f(*b.dm);
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.setProperty("sPesq", s("TROCA"));
    f.show();
    auto* cad = controle<QPushButton>(&f, "btnCadSv");
    EXPECT_EQ(cad->text(), s("Cad. Serviços"));
    cad->click();
    EXPECT_EQ(abertos, 0);
    EXPECT_EQ(codigos(f.Modelo()), (QList<int>{7, 5, 1}));
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 33"));
    cad->click();
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(codigos(f.Modelo()), (QList<int>{7, 5, 1, 8}));
}

} // namespace
