// The quick product register: a product saved with its defaults and a key from GER_COD_ESTOQUE,
// the prices made consistent (markup from the purchase value, cut to cents), each refusal with its
// notice leaving the row pending, the codes never repeated as typed, and the lookup lists.
#include "products/CadProd.h"
#include "products/CadProdRapido.h"
#include "products/FrmCadRapidoProd.h"
#include "context/Janelas.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CadProdRapido : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadProdRapido c{*b.dm};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (1, 18)"));
        b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (2, 0)"));
        ASSERT_TRUE(c.Novo());
        c.sDescricao = s("filtro de óleo");
        c.sUnidade = s("UN");
    }
    QVariant campo(const char* coluna, int cod)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = %2").arg(s(coluna)).arg(cod));
    }
    // A saved product holding that shop, manufacturer's and bar code.
    void outro(const QString& aut, const QString& fabr, const QString& bar)
    {
        TCadProdRapido o{*b.dm};
        ASSERT_TRUE(o.Novo());
        o.sDescricao = s("OUTRO");
        o.sUnidade = s("PC");
        o.sCodAut = aut;
        o.sCodFor = fabr;
        o.sCodBar = bar;
        ASSERT_TRUE(o.Salva());
    }
};

TEST_F(CadProdRapido, GravaComDefaultsEChaveDoGenerator)
{
    const int proximo = b.Valor(s("SELECT GEN_ID(GER_COD_ESTOQUE, 0) FROM RDB$DATABASE")).toInt() + 1;
    c.sCodAut = s("ab-12 x");
    c.sCodFor = s("F.1/2");
    c.sAplicacao = s("GOL 1.0\nPALIO 1.4");
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(c.iCodEst(), proximo);
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(campo("CM_DES_PROD", proximo).toString(), s("FILTRO DE ÓLEO"));
    EXPECT_EQ(campo("CM_STA_TUS", proximo).toString(), s("AT"));
    EXPECT_EQ(campo("CM_IPPT", proximo).toString(), s("T"));
    EXPECT_EQ(campo("CM_TRI_BUT", proximo).toString(), s("II"));
    EXPECT_EQ(campo("CM_QTD_EST", proximo).toDouble(), 0.0);
    EXPECT_EQ(campo("CM_QTD_RSV", proximo).toDouble(), 0.0);
    EXPECT_EQ(campo("CM_DAT_EST", proximo).toDate(), b.dm->DataServidor());
    EXPECT_EQ(campo("CM_APL_ICA", proximo).toString(), s("GOL 1.0, PALIO 1.4"));
    EXPECT_EQ(campo("CM_COD_AUT_LMP", proximo).toString(), s("ab12x"));
    EXPECT_EQ(campo("CM_COD_FOR_LMP", proximo).toString(), s("F12"));
    EXPECT_TRUE(campo("CM_VAL_CUST", proximo).isNull());

    // The next product takes the next number.
    ASSERT_TRUE(c.Novo());
    c.sDescricao = s("VELA");
    c.sUnidade = s("JG");
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(c.iCodEst(), proximo + 1);
}

// The quick register gives a new product the register's entry-CFOP default ("S": the standard
// entry CFOP of the settings), so the full register saves it again without anything typed there.
TEST_F(CadProdRapido, ProdutoRapidoSalvaNoCadastroCompletoSemMexerEmNada)
{
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (6, 'FREIO')"));
    c.sCodAut = s("LJ-7");
    c.sCodFor = s("FB 7");
    c.sCodBar = s("7891234");
    c.sNcm = s("87083090");
    c.vCodGrp = 6;
    c.sAplicacao = s("GOL\nPALIO");
    ASSERT_TRUE(c.SaiValorCompra(s("80,00")));
    c.dValVnd = 100;
    ASSERT_TRUE(c.Salva());
    const int cod = c.iCodEst();
    EXPECT_EQ(campo("CM_CFOP_ENT_PDR", cod).toString(), s("S"));
    EXPECT_TRUE(campo("CM_CFOP_ENT", cod).isNull());

    TCadProd reg{*b.dm};
    ASSERT_TRUE(reg.Abre(cod));
    ASSERT_TRUE(reg.Edita());
    EXPECT_TRUE(reg.Salva()) << (b.msg.ditas.isEmpty() ? std::string() : b.msg.ditas.last().texto.toStdString());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(reg.Navegando());
    EXPECT_EQ(campo("CM_CFOP_ENT_PDR", cod).toString(), s("S"));

    // An edit in the quick register leaves the flag as it is.
    c.Edita();
    c.sObs = s("revisado");
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_CFOP_ENT_PDR", cod).toString(), s("S"));
}

TEST_F(CadProdRapido, PrecosGravados)
{
    struct Caso {
        double compra, venda;
        const char* acrescimoDigitado; // null: no markup typed
        double compraGravada, acrescimoGravado, vendaGravada;
    } casos[] = {
        {0, 50, nullptr, 50, 0, 50},
        {80, 100, nullptr, 80, 25, 100},
        {10, 0, "30", 10, 30, 13},
        // The sale cut to cents, the markup is counted again from the two prices.
        {10, 0, "33,333", 10, 33.3, 13.33},
    };
    for (const Caso& k : casos) {
        if (c.Estado() == TCadProdRapido::TEstado::Consultando) {
            ASSERT_TRUE(c.Novo());
            c.sDescricao = s("PECA");
            c.sUnidade = s("PÇ");
        }
        ASSERT_TRUE(c.SaiValorCompra(QString::number(k.compra)));
        c.dValVnd = k.venda;
        if (k.acrescimoDigitado)
            ASSERT_TRUE(c.SaiAcrescimo(s(k.acrescimoDigitado)));
        ASSERT_TRUE(c.Salva()) << k.compra << " " << k.venda;
        EXPECT_DOUBLE_EQ(campo("CM_VAL_CMP", c.iCodEst()).toDouble(), k.compraGravada);
        EXPECT_NEAR(campo("CM_POR_LCR", c.iCodEst()).toDouble(), k.acrescimoGravado, 0.005);
        EXPECT_DOUBLE_EQ(campo("CM_VAL_VND", c.iCodEst()).toDouble(), k.vendaGravada);
    }
}

TEST_F(CadProdRapido, ValorQueNaoENumeroRecusado)
{
    EXPECT_FALSE(c.SaiValorCompra(s("12,x")));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Valor invalido"));
    EXPECT_FALSE(c.SaiAcrescimo(s("abc")));
    EXPECT_EQ(b.msg.ditas[1].texto, s("Valor inválido."));
    // A purchase typed after the markup recomputes the sale.
    ASSERT_TRUE(c.SaiAcrescimo(s("50")));
    ASSERT_TRUE(c.SaiValorCompra(s("20,00")));
    EXPECT_DOUBLE_EQ(c.dValVnd, 30.0);
}

TEST_F(CadProdRapido, RecusasDeixamALinhaPendente)
{
    outro(s("LJ1"), s("FB1"), s("789"));
    struct Caso {
        std::function<void(TCadProdRapido&)> digita;
        const char* aviso;
    } casos[] = {
        {[](TCadProdRapido& p) { p.sDescricao = s("   "); }, "A descrição do produto deve ser preenchida."},
        {[](TCadProdRapido& p) { p.sUnidade = s(" "); }, "A unidade do produto deve ser preenchida."},
        {[](TCadProdRapido& p) { p.sTributacao = s(""); }, "A tributação do produto deve ser escolhida."},
        {[](TCadProdRapido& p) { p.sTributacao = s("T"); },
         "Para produtos definidos como \"tributado\" é necessário selecionar uma alíquota."},
        {[](TCadProdRapido& p) { p.sTributacao = s("T"); p.vCodAlq = 99; },
         "A alíquota definida não existe, selecione outra alíquota antes de salvar o produto."},
        {[](TCadProdRapido& p) { p.sTributacao = s("T"); p.vCodAlq = 2; },
         "Para produtos definidos como \"tributado\" é necessário selecionar uma alíquota maior que zero."},
        {[](TCadProdRapido& p) { p.sCodAut = s("LJ1"); }, "Código da LOJA repetido!\rO código da LOJA não pode repetir"},
        {[](TCadProdRapido& p) { p.sCodFor = s("FB1"); },
         "Código do FABRICANTE repetido!\rO código do FABRICANTE não pode repetir"},
        {[](TCadProdRapido& p) { p.sCodBar = s("789"); }, "Código de BARRAS repetido!\rO código de BARRAS não pode repetir"},
    };
    const QVariant antes = b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD"));
    for (const Caso& k : casos) {
        TCadProdRapido p{*b.dm};
        ASSERT_TRUE(p.Novo());
        p.sDescricao = s("AMORTECEDOR");
        p.sUnidade = s("UN");
        k.digita(p);
        const QString typed = p.sDescricao;
        b.msg.ditas.clear();
        EXPECT_FALSE(p.Salva()) << k.aviso;
        ASSERT_EQ(b.msg.ditas.size(), 1) << k.aviso;
        EXPECT_EQ(b.msg.ditas[0].texto, s(k.aviso));
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        EXPECT_TRUE(p.Pendente());
        EXPECT_EQ(p.sDescricao, typed);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), antes);

    // A taxed product with a rate above zero, and a shop code differing only by blanks, go through.
    c.sTributacao = s("T");
    c.vCodAlq = 1;
    c.sCodAut = s("LJ 1");
    EXPECT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_COD_ALQ", c.iCodEst()).toInt(), 1);
}

TEST_F(CadProdRapido, NovoComLinhaPendenteEAcrescimoSemCompra)
{
    EXPECT_FALSE(c.Novo());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Salve o cadastro antes de incluir um novo produto."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));
    EXPECT_EQ(c.sDescricao, s("filtro de óleo"));
    EXPECT_TRUE(c.DigitaAcrescimo()); // a new row may take a markup first

    ASSERT_TRUE(c.Salva());
    c.Edita();
    EXPECT_EQ(c.Estado(), TCadProdRapido::TEstado::Editando);
    c.dPorLcr = 10;
    EXPECT_FALSE(c.DigitaAcrescimo());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Você deve preencher um valor de compra"));
    EXPECT_EQ(c.dPorLcr, 0.0);

    // The saved row edited keeps its key and may keep its own codes.
    c.sDescricao = s("filtro de ar");
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_DES_PROD", c.iCodEst()).toString(), s("FILTRO DE AR"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_DES_PROD LIKE 'FILTRO%'")).toInt(), 1);
}

TEST_F(CadProdRapido, Listas)
{
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'ZETA')"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'ALFA')"));
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (5, 'MOTOR')"));
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (6, 'FREIO')"));
    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (7, 'PASTILHA', 6)"));
    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (8, 'PISTAO', 5)"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (3, 'PRATELEIRA A')"));
    auto textos = [](const QList<TItemProdRapido>& l) {
        QStringList t;
        for (const auto& i : l)
            t << QString::number(i.iCodigo) + s(":") + i.sTexto;
        return t;
    };
    EXPECT_EQ(textos(c.Fabricantes()), (QStringList{s("2:ALFA"), s("1:ZETA")}));
    EXPECT_EQ(textos(c.Grupos()), (QStringList{s("6:FREIO"), s("5:MOTOR")}));
    EXPECT_EQ(textos(c.Subgrupos(6)), QStringList{s("7:PASTILHA")});
    EXPECT_TRUE(c.Subgrupos(QVariant()).isEmpty());
    EXPECT_EQ(textos(c.Localizacoes()), QStringList{s("3:PRATELEIRA A")});
    EXPECT_EQ(textos(c.Aliquotas()), (QStringList{s("1:18,00"), s("2:0,00")}));

    c.vCodFab = 2;
    c.vCodGrp = 6;
    c.vCodSub = 7;
    c.vCodLoc = 3;
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_COD_FAB", c.iCodEst()).toInt(), 2);
    EXPECT_EQ(campo("CM_COD_SUB", c.iCodEst()).toInt(), 7);
    EXPECT_EQ(campo("CM_COD_LOC", c.iCodEst()).toInt(), 3);
}

template <class W>
W* controle(QWidget* janela, const char* nome)
{
    W* w = janela->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

TEST_F(CadProdRapido, JanelaGravaEDevolveOCodigoEFechaPerguntando)
{
    c.Cancela();
    QPointer<QDialog> j = Janelas::Cria(s("TFrmCadRapidoProd"), *b.dm, nullptr);
    ASSERT_TRUE(j);
    EXPECT_EQ(j->windowTitle(), s("  CADASTRO RÁPIDO DE PRODUTO"));
    bool fechou = false;
    QObject::connect(j, &QDialog::finished, [&] { fechou = true; });
    auto* salvar = controle<QPushButton>(j, "BtnSalvar");
    auto* novo = controle<QPushButton>(j, "BtnNovo");
    EXPECT_TRUE(salvar->isEnabled());
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_EQ(j->property("iCodEst").toInt(), -1);

    controle<QLineEdit>(j, "EdtDescricao")->setText(s("PASTILHA DIANTEIRA"));
    controle<QComboBox>(j, "CmbUnidade")->setCurrentText(s("JG"));
    controle<QLineEdit>(j, "EdtValCompra")->setText(s("80,00"));
    controle<QLineEdit>(j, "EdtValVenda")->setText(s("100,00"));
    salvar->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    const int cod = j->property("iCodEst").toInt();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(campo("CM_DES_PROD", cod).toString(), s("PASTILHA DIANTEIRA"));
    EXPECT_EQ(campo("CM_UNI_DAD", cod).toString(), s("JG"));
    EXPECT_DOUBLE_EQ(campo("CM_POR_LCR", cod).toDouble(), 25.0);
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_TRUE(novo->isEnabled());

    // A new row left without description: "Sim" refuses and keeps the window, "Não" closes it.
    novo->click();
    EXPECT_TRUE(controle<QLineEdit>(j, "EdtDescricao")->text().isEmpty());
    b.msg.respostas = {true, false};
    controle<QPushButton>(j, "BtnFechar")->click();
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Deseja salvar o cadastro do produto?"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("A descrição do produto deve ser preenchida."));
    EXPECT_FALSE(fechou);
    controle<QPushButton>(j, "BtnFechar")->click();
    EXPECT_TRUE(fechou);
    EXPECT_EQ(j ? j->property("iCodEst").toInt() : cod, cod);
    delete j.data();
}

TEST_F(CadProdRapido, JanelaReticenciasRecarregamListasESubgrupoRequerGrupo)
{
    Janelas::TEscopo escopo;
    // Stand-ins for the registers: each adds a row and closes at once.
    auto registro = [this](const char* sql) {
        return [this, sql](TDMPrincipal&, QWidget* pai) -> QDialog* {
            b.Sql(s(sql));
            auto* d = new QDialog(pai);
            QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        };
    };
    Janelas::TRegistro fab(s("TFrmCadFab"), registro("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (9, 'BOSCH')"));
    Janelas::TRegistro alq(s("TFrmCadalq"), registro("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (9, 12)"));
    Janelas::TRegistro grp(s("TFrmCadGrpSubGrp"), registro("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (9, 'SUSPENSAO')"));
    Janelas::TRegistro loc(s("TFrmCadLocalizacao"), registro("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (9, 'GAVETA')"));

    TFrmCadRapidoProd j(*b.dm);
    struct Caso {
        const char* botao;
        const char* lista;
        const char* texto;
    } casos[] = {
        {"BtnFabricante", "CmbFabricante", "BOSCH"},
        {"BtnICMS", "CmbICMS", "12,00"},
        {"BtnGrupo", "CmbGrupo", "SUSPENSAO"},
        {"BtnLocalizacao", "CmbLocalizacao", "GAVETA"},
    };
    for (const Caso& k : casos) {
        auto* lista = controle<QComboBox>(&j, k.lista);
        EXPECT_EQ(lista->findText(s(k.texto)), -1) << k.botao;
        controle<QPushButton>(&j, k.botao)->click();
        EXPECT_EQ(lista->findData(9), lista->findText(s(k.texto))) << k.botao;
        EXPECT_GT(lista->findData(9), 0) << k.botao;
    }

    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (10, 'MOLA', 9)"));
    auto* grupo = controle<QComboBox>(&j, "CmbGrupo");
    auto* sub = controle<QComboBox>(&j, "CmbSubgrupo");
    auto* requer = controle<QLineEdit>(&j, "EdtRequerGrupo");
    EXPECT_TRUE(sub->isHidden());
    EXPECT_FALSE(requer->isHidden());
    EXPECT_EQ(requer->text(), s("REQUER GRUPO SELECIONADO"));
    grupo->setCurrentIndex(grupo->findData(9));
    j.CmbGrupoCloseUp();
    EXPECT_FALSE(sub->isHidden());
    EXPECT_TRUE(requer->isHidden());
    EXPECT_GT(sub->findText(s("MOLA")), 0);
}

} // namespace
