// Window settings kept between runs (TAB_FORM_STORAGE) and the saved grid layouts of the
// functions module (TAB_GRID, TAB_COLUNAS_GRID).
#include "ui/FrmFuncoes.h"
#include "principal/FrmPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaEnum>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <QSqlQueryModel>

namespace {

using Item = TDMPrincipal::TItemStorage;

// A window of the kind that remembers its settings.
struct JanelaTeste {
    QDialog janela;
    QTabWidget* PgcDados;
    QCheckBox* ChkInativos;
    QLabel* lblTitulo;
    QComboBox* CmbBusca;
    QLineEdit* EdtPessoa;
    QGroupBox* GrpFiltros;
    JanelaTeste()
    {
        janela.setObjectName(s("FrmTeste"));
        auto* lay = new QVBoxLayout(&janela);
        PgcDados = new QTabWidget(&janela);
        PgcDados->setObjectName(s("PgcDados"));
        for (const char* aba : {"Dados", "Veículos", "Histórico"})
            PgcDados->addTab(new QWidget, s(aba));
        ChkInativos = new QCheckBox(s("Incluir inativos"), &janela);
        ChkInativos->setObjectName(s("ChkInativos"));
        lblTitulo = new QLabel(s("Clientes"), &janela);
        lblTitulo->setObjectName(s("lblTitulo"));
        CmbBusca = new QComboBox(&janela);
        CmbBusca->setObjectName(s("CmbBusca"));
        CmbBusca->addItems({s("Inicia com"), s("Contém"), s("Igual")});
        EdtPessoa = new QLineEdit(s("J"), &janela);
        EdtPessoa->setObjectName(s("EdtPessoa"));
        GrpFiltros = new QGroupBox(&janela);
        GrpFiltros->setObjectName(s("GrpFiltros"));
        for (QWidget* w : std::initializer_list<QWidget*>{PgcDados, ChkInativos, lblTitulo, CmbBusca, EdtPessoa, GrpFiltros})
            lay->addWidget(w);
    }
    static QList<Item> Itens()
    {
        return {{{}, s("tform"), s("WindowState")},         {s("PgcDados"), s("tcxpagecontrol"), s("ActivePageIndex")},
                {s("ChkInativos"), s("tcheckbox"), s("Checked")}, {s("lblTitulo"), s("tlabel"), s("Font")},
                {s("lblTitulo"), s("tlabel"), s("Color")},     {s("CmbBusca"), s("tcombobox"), s("ItemIndex")},
                {s("EdtPessoa"), s("tedit"), s("Text")},       {s("GrpFiltros"), s("tcxgroupbox"), s("ClientHeight")}};
    }
};

QColor corDoTexto(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

// The text stored for one entry, or "<none>".
QString guardado(TTesteBanco& b, const char* form, const char* comp, const char* prop)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(s("SELECT CM_VAL_OR FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = :F AND CM_NOM_COMP = :C AND CM_PRO_PIE = :P"));
    q.bindValue(s(":F"), s(form));
    q.bindValue(s(":C"), s(comp));
    q.bindValue(s(":P"), s(prop));
    return q.exec() && q.next() ? q.value(0).toString() : s("<none>");
}

void novaExecucao(TTesteBanco& b)
{
    b.dm.reset();
    b.dm = std::make_unique<TDMPrincipal>(b.msg);
    b.dm->AtualizaDatabase();
    ASSERT_FALSE(b.dm->bProblemas);
}

} // namespace

TEST(Storage, SettingsComeBackInTheNextRun)
{
    TTesteBanco b;
    {
        JanelaTeste t;
        t.janela.setWindowState(Qt::WindowMaximized);
        t.PgcDados->setCurrentIndex(2);
        t.ChkInativos->setChecked(true);
        QFont f(s("Tahoma"));
        f.setPointSize(12);
        f.setBold(true);
        f.setUnderline(true);
        t.lblTitulo->setFont(f);
        QPalette p = t.lblTitulo->palette();
        p.setColor(t.lblTitulo->foregroundRole(), QColor(0x12, 0xAB, 0xEF));
        t.lblTitulo->setPalette(p);
        t.CmbBusca->setCurrentIndex(1);
        t.EdtPessoa->setText(s("F"));
        t.GrpFiltros->setFixedHeight(37);
        b.dm->GuardaStorage(&t.janela, JanelaTeste::Itens());
    }
    // The text forms other windows and the header renderer read.
    const struct {
        const char* comp;
        const char* prop;
        const char* texto;
    } formas[] = {
        {"frmteste", "WindowState", "wsMaximized"}, {"pgcdados", "ActivePageIndex", "2"},
        {"chkinativos", "Checked", "S"},            {"lbltitulo", "Font", "Tahoma,12,[fsBold,fsUnderline]"},
        {"lbltitulo", "Color", "12ABEF"},           {"cmbbusca", "ItemIndex", "1"},
        {"edtpessoa", "Text", "F"},                 {"grpfiltros", "ClientHeight", "37"},
    };
    for (const auto& f : formas) {
        SCOPED_TRACE(f.prop);
        EXPECT_EQ(guardado(b, "frmteste", f.comp, f.prop), s(f.texto));
    }

    novaExecucao(b);
    JanelaTeste t;
    b.dm->RestauraStorage(&t.janela, JanelaTeste::Itens());
    EXPECT_TRUE(t.janela.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(t.PgcDados->currentIndex(), 2);
    EXPECT_TRUE(t.ChkInativos->isChecked());
    const QFont f = t.lblTitulo->font();
    EXPECT_EQ(f.family(), s("Tahoma"));
    EXPECT_EQ(f.pointSize(), 12);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.italic());
    EXPECT_EQ(corDoTexto(t.lblTitulo), QColor(0x12, 0xAB, 0xEF));
    EXPECT_EQ(t.CmbBusca->currentIndex(), 1);
    EXPECT_EQ(t.EdtPessoa->text(), s("F"));
    EXPECT_EQ(t.GrpFiltros->height(), 37);
}

TEST(Storage, WindowsRestoreAtCreationAndSaveWhenTheyClose)
{
    TTesteBanco b;
    {
        JanelaTeste t;
        b.dm->LigaStorage(&t.janela, JanelaTeste::Itens());
        EXPECT_FALSE(t.ChkInativos->isChecked());
        t.janela.show();
        t.ChkInativos->setChecked(true);
        t.PgcDados->setCurrentIndex(1);
        t.janela.accept();
    }
    EXPECT_EQ(guardado(b, "frmteste", "chkinativos", "Checked"), s("S"));
    JanelaTeste t;
    b.dm->LigaStorage(&t.janela, JanelaTeste::Itens());
    EXPECT_TRUE(t.ChkInativos->isChecked());
    EXPECT_EQ(t.PgcDados->currentIndex(), 1);
    t.janela.show();
    t.ChkInativos->setChecked(false);
    t.janela.close();
    EXPECT_EQ(guardado(b, "frmteste", "chkinativos", "Checked"), s("N"));
}

TEST(Storage, OneLowerCaseRowPerWindowComponentAndProperty)
{
    TTesteBanco b;
    TDMPrincipal& dm = *b.dm;
    dm.CadastraStorage(s("FrmBuscaCliente"), s("RadComeca"), s("TRadioButton"), s("Checked"), s("S"));
    dm.CadastraStorage(s("frmbuscacliente"), s("radcomeca"), s("tcxradiobutton"), s("Checked"), s("N"));
    dm.CadastraStorage(s("frmbuscacliente"), s("radcomeca"), s("tcxradiobutton"), s("Visible"), s("S"));
    dm.CadastraStorage(s("frmoutra"), s("radcomeca"), s("tradiobutton"), s("Checked"), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE")).toInt(), 3);
    QSqlQuery q(dm.DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_NOM_FORM, CM_NOM_COMP, CM_TIP_COM, CM_VAL_OR FROM TAB_FORM_STORAGE WHERE CM_PRO_PIE = 'Checked' "
                         "ORDER BY CM_COD_STR")));
    ASSERT_TRUE(q.next());
    // the second write updated the first row, kind code included
    EXPECT_EQ(q.value(0).toString(), s("frmbuscacliente"));
    EXPECT_EQ(q.value(1).toString(), s("radcomeca"));
    EXPECT_EQ(q.value(2).toString(), s("tcxradiobutton"));
    EXPECT_EQ(q.value(3).toString(), s("N"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("frmoutra"));

    // Lookups ignore the case of the names, not of the property.
    EXPECT_EQ(dm.RecuperaStorage(s("FrmBuscaCliente"), s("RadComeca"), {}, s("Visible")), QVariant(true));
    EXPECT_FALSE(dm.RecuperaStorage(s("frmbuscacliente"), s("radcomeca"), {}, s("visible")).isValid());

    // Writing never fails visibly, not even without a database.
    dm.CloseBD();
    dm.CadastraStorage(s("frmoutra"), s("radcomeca"), s("tradiobutton"), s("Checked"), s("N"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST(Storage, StoredTextsReadBackAsTheirProperties)
{
    TTesteBanco b;
    const struct {
        const char* prop;
        const char* texto;
        QVariant esperado;
    } casos[] = {
        {"WindowState", "wsMaximized", int(Qt::WindowMaximized)},
        {"WindowState", "wsMinimized", int(Qt::WindowNoState)}, // minimised never comes back
        {"WindowState", "", int(Qt::WindowNoState)},
        {"ActivePageIndex", "2", 2},
        {"ActivePageIndex", "", 0},
        {"ActivePageIndex", "dois", 0},
        {"ClientHeight", "", 10},
        {"ClientHeight", "alto", 0},
        {"ItemIndex", "", QVariant()},
        {"ItemIndex", "x", 0},
        {"SkinName", "", s("MoneyTwins")},
        {"SkinName", "Office2007", s("Office2007")},
        {"Text", "   ", QString()},
        {"Text", " texto ", s(" texto ")},
        {"Font", "", QVariant()},
        {"Checked", "S", true},
        {"Checked", "s", false},
        {"Visible", "", false},
        {"Color", "00FF80", QColor(0x00, 0xFF, 0x80)},
        {"Color", "verde!", QColor(0xFF, 0x80, 0x40)},
        {"ShadowColor", "", false},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.prop) + " = '" + c.texto + "'");
        const QString comp = QStringLiteral("comp%1").arg(++n);
        b.dm->CadastraStorage(s("frmcasos"), comp, s("tedit"), s(c.prop), s(c.texto));
        EXPECT_EQ(b.dm->RecuperaStorage(s("frmcasos"), comp, s("tedit"), s(c.prop)), c.esperado);
    }
    EXPECT_FALSE(b.dm->RecuperaStorage(s("frmcasos"), s("semlinha"), s("tedit"), s("Text")).isValid());
}

TEST(Storage, RestoringEdgeCases)
{
    TTesteBanco b;
    TDMPrincipal& dm = *b.dm;
    const auto grava = [&](const char* comp, const char* tipo, const char* prop, const char* valor) {
        dm.CadastraStorage(s("frmteste"), s(comp), s(tipo), s(prop), s(valor));
    };
    JanelaTeste t;
    const auto restaura = [&](const char* comp, const char* tipo, const char* prop) {
        QObject* c = QString::fromUtf8(comp) == s("frmteste") ? static_cast<QObject*>(&t.janela)
                                                               : t.janela.findChild<QObject*>(s(comp), Qt::FindChildrenRecursively);
        dm.setStorage(s("frmteste"), s(comp), s(tipo), s(prop), c);
    };
    for (QObject* o : t.janela.findChildren<QObject*>())
        o->setObjectName(o->objectName().toLower());

    t.janela.setWindowState(Qt::WindowMaximized);
    grava("frmteste", "tform", "WindowState", "wsMinimized");
    restaura("frmteste", "tform", "WindowState");
    EXPECT_EQ(t.janela.windowState(), Qt::WindowNoState);

    grava("lbltitulo", "tlabel", "Visible", "");
    restaura("lbltitulo", "tlabel", "Visible");
    EXPECT_TRUE(t.lblTitulo->isHidden());

    grava("grpfiltros", "tcxgroupbox", "ClientHeight", "");
    restaura("grpfiltros", "tcxgroupbox", "ClientHeight");
    EXPECT_EQ(t.GrpFiltros->height(), 10);

    grava("lbltitulo", "tlabel", "Font", "Tahoma,x,[fsBold]");
    restaura("lbltitulo", "tlabel", "Font");
    EXPECT_EQ(t.lblTitulo->font().family(), s("Arial"));
    EXPECT_EQ(t.lblTitulo->font().pointSize(), 10);
    EXPECT_FALSE(t.lblTitulo->font().bold());

    grava("lbltitulo", "tlabel", "Color", "azul");
    restaura("lbltitulo", "tlabel", "Color");
    EXPECT_EQ(corDoTexto(t.lblTitulo), QColor(0xFF, 0x80, 0x40));
    grava("lbltitulo", "tlabel", "Color", "");
    restaura("lbltitulo", "tlabel", "Color");
    EXPECT_EQ(corDoTexto(t.lblTitulo), QColor(Qt::black));

    // An index the control does not have leaves it as it was.
    t.CmbBusca->setCurrentIndex(2);
    grava("cmbbusca", "tcombobox", "ItemIndex", "7");
    restaura("cmbbusca", "tcombobox", "ItemIndex");
    EXPECT_EQ(t.CmbBusca->currentIndex(), 2);
    grava("cmbbusca", "tcombobox", "ItemIndex", "");
    restaura("cmbbusca", "tcombobox", "ItemIndex");
    EXPECT_EQ(t.CmbBusca->currentIndex(), 0);

    // Stored but not restored: a pair the kind does not take, and a missing row.
    grava("edtpessoa", "tedit", "Visible", "N");
    restaura("edtpessoa", "tedit", "Visible");
    EXPECT_FALSE(t.EdtPessoa->isHidden());
    t.ChkInativos->setChecked(true);
    restaura("chkinativos", "tcheckbox", "Checked");
    EXPECT_TRUE(t.ChkInativos->isChecked());
    // A restoring error leaves the component alone and is not shown.
    dm.CloseBD();
    restaura("edtpessoa", "tedit", "Text");
    EXPECT_EQ(t.EdtPessoa->text(), s("J"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST(Storage, SkinNameDefaultsWhileThePlainLookStays)
{
    TTesteBanco b;
    TDMPrincipal& dm = *b.dm;
    QObject skin;
    skin.setProperty("NativeStyle", true);
    const auto restaura = [&] {
        dm.setStorage(s("frmPrincipal"), s("dxSkinController1"), s("TdxSkinController"), s("SkinName"), &skin);
    };
    restaura();
    EXPECT_EQ(dm.sSkinName, s("MoneyTwins"));
    EXPECT_EQ(skin.property("SkinName").toString(), s("MoneyTwins"));
    EXPECT_TRUE(skin.property("NativeStyle").toBool());

    dm.CadastraStorage(s("frmprincipal"), s("dxskincontroller1"), s("tdxskincontroller"), s("SkinName"), s("Office2007"));
    restaura();
    EXPECT_EQ(dm.sSkinName, s("Office2007"));
    EXPECT_EQ(skin.property("SkinName").toString(), s("Office2007"));
    EXPECT_FALSE(skin.property("NativeStyle").toBool());

    dm.CadastraStorage(s("frmprincipal"), s("dxskincontroller1"), s("tdxskincontroller"), s("SkinName"), s("WINDOWS"));
    restaura();
    EXPECT_EQ(dm.sSkinName, s("WINDOWS"));
    EXPECT_TRUE(skin.property("NativeStyle").toBool());

    // The skin's database errors are not swallowed.
    dm.CloseBD();
    EXPECT_THROW(restaura(), std::exception);
}

TEST(Storage, MainWindowEntries)
{
    TTesteBanco b;
    const auto monta = [](QMainWindow& w) {
        w.setObjectName(s("frmPrincipal"));
        auto* centro = new QWidget(&w);
        auto* lay = new QVBoxLayout(centro);
        for (const char* nome : {"Edtversaomanual", "EdtImgFundo"}) {
            auto* e = new QLineEdit(centro);
            e->setObjectName(s(nome));
            lay->addWidget(e);
        }
        auto* lbl = new QLabel(s("OFICINA"), centro);
        lbl->setObjectName(s("lblFantasia"));
        lbl->setProperty("ShadowColor", QColor(Qt::gray));
        lay->addWidget(lbl);
        for (const char* nome : {"RadGrandes", "RadPeq"}) {
            auto* r = new QRadioButton(centro);
            r->setObjectName(s(nome));
            lay->addWidget(r);
        }
        auto* skin = new QObject(&w);
        skin->setObjectName(s("dxSkinController1"));
        w.setCentralWidget(centro);
    };
    {
        QMainWindow w;
        monta(w);
        w.findChild<QLineEdit*>(s("EdtImgFundo"))->setText(s("/imagens/fundo.bmp"));
        w.findChild<QRadioButton*>(s("RadPeq"))->setChecked(true);
        w.findChild<QLabel*>(s("lblFantasia"))->setProperty("ShadowColor", QColor(0x10, 0x20, 0x30));
        b.dm->CarregaStorage(&w);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmprincipal'")).toInt(), 7);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP_COM FROM TAB_FORM_STORAGE WHERE CM_NOM_COMP = 'lblfantasia' AND CM_PRO_PIE = 'ShadowColor'")).toString(),
              s("tjvlabel"));
    EXPECT_EQ(guardado(b, "frmprincipal", "lblfantasia", "ShadowColor"), s("102030"));
    EXPECT_EQ(guardado(b, "frmprincipal", "radgrandes", "Checked"), s("N"));

    novaExecucao(b);
    QMainWindow w;
    monta(w);
    b.dm->RestauraStoragePrincipal(&w);
    EXPECT_EQ(w.findChild<QLineEdit*>(s("EdtImgFundo"))->text(), s("/imagens/fundo.bmp"));
    EXPECT_TRUE(w.findChild<QRadioButton*>(s("RadPeq"))->isChecked());
    EXPECT_EQ(w.findChild<QLabel*>(s("lblFantasia"))->property("ShadowColor").value<QColor>(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(b.dm->sSkinName, s("MoneyTwins"));
}

TEST(Storage, StyleAndSetTexts)
{
    using D = TDMPrincipal;
    const auto bit = [](D::TFontStyle e) { return 1u << e; };
    EXPECT_EQ(D::StyleToString(0), s("[]"));
    EXPECT_EQ(D::StyleToString(bit(D::fsStrikeOut) | bit(D::fsBold) | bit(D::fsUnderline)), s("[fsBold,fsUnderline,fsStrikeOut]"));
    const struct {
        const char* texto;
        D::TFontStyles esperado;
    } casos[] = {
        {"[fsBold]", bit(D::fsBold)},
        {"[fsItalic, fsStrikeOut]", bit(D::fsItalic) | bit(D::fsStrikeOut)},
        {"fsUnderline", bit(D::fsUnderline)},
        {"[fsBold,fsNada,\"fsItalic\"]", bit(D::fsBold) | bit(D::fsItalic)},
        {"[]", 0},
        {"[", 0},
        {"", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(D::StringToStyle(s(c.texto)), c.esperado);
    }
    const QMetaEnum estilos = QMetaEnum::fromType<D::TFontStyle>();
    EXPECT_EQ(D::SetToString(estilos, bit(D::fsItalic) | bit(D::fsBold), false, s(";")), s("fsBold;fsItalic"));
    EXPECT_EQ(D::EnumValuesToString(estilos, s(",")), s("fsBold,fsItalic,fsUnderline,fsStrikeOut"));
    EXPECT_EQ(D::DevolveItemSet(estilos, D::fsUnderline), s("fsUnderline"));
    const QMetaEnum alinhamento = QMetaEnum::fromType<Qt::Alignment>();
    EXPECT_EQ(D::SetToString(alinhamento, Qt::AlignCenter | Qt::AlignTop, true), s("[AlignHCenter,AlignTop,AlignVCenter]"));

    QWidget w;
    EXPECT_EQ(D::WindowStateToString(&w), s("wsNormal"));
    w.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);
    EXPECT_EQ(D::WindowStateToString(&w), s("wsMinimized"));
    w.setWindowState(Qt::WindowFullScreen);
    EXPECT_EQ(D::WindowStateToString(&w), s("wsMaximized"));
}

// ---- grid layouts ------------------------------------------------------------------------------

namespace {

const char* const kCampos[] = {"CM_COD_CLI", "CM_NOM_CLI", "CM_FONE", "CM_CIDADE", "CM_UF"};

// A customer list as a grid shows it: five fields with their designed titles.
struct GradeTeste {
    QStandardItemModel modelo{3, 5};
    QTableView grade;
    explicit GradeTeste(const QStringList& titulos = {s("Código"), s("Nome"), s("Telefone"), s("Cidade"), s("UF")})
    {
        for (int c = 0; c < 5; ++c) {
            modelo.setHeaderData(c, Qt::Horizontal, titulos[c]);
            modelo.setHeaderData(c, Qt::Horizontal, s(kCampos[c]), TFrmFuncoes::PapelCampo);
        }
        grade.setModel(&modelo);
        grade.horizontalHeader()->setMinimumSectionSize(1);
    }
    int Px(int caracteres) const { return TFrmFuncoes::LarguraEmPixels(grade, caracteres); }
    int Caracteres(int coluna) const { return TFrmFuncoes::LarguraEmCaracteres(grade, grade.horizontalHeader()->sectionSize(coluna)); }
    // The fields shown, left to right.
    QStringList Mostrados() const
    {
        QStringList r;
        const QHeaderView* h = grade.horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            if (!h->isSectionHidden(h->logicalIndex(v)))
                r << TFrmFuncoes::CampoDaColuna(modelo, h->logicalIndex(v));
        return r;
    }
    QString Titulo(int c) const { return modelo.headerData(c, Qt::Horizontal).toString(); }
};

struct FuncoesBanco : TTesteBanco {
    TFrmFuncoes fp{*dm};
    int Conta(const QString& sql) { return Valor(sql).toInt(); }
    // A layout written as another station would have saved it.
    void Layout(const char* form, const char* grid, const QList<std::tuple<const char*, const char*, int, int>>& colunas)
    {
        Sql(QStringLiteral("INSERT INTO TAB_GRID (CM_COD_GRID, CM_FORM, CM_GRID) VALUES (50, '%1', '%2')").arg(s(form), s(grid)));
        int k = 500;
        for (const auto& [campo, titulo, tamanho, ordem] : colunas)
            Sql(QStringLiteral("INSERT INTO TAB_COLUNAS_GRID VALUES (%1, 50, '%2', '%3', %4, %5)")
                    .arg(++k).arg(s(campo), s(titulo)).arg(tamanho).arg(ordem));
    }
};

} // namespace

TEST(PadraoGrid, MovedResizedAndHiddenColumnsComeBackInANewView)
{
    FuncoesBanco b;
    {
        GradeTeste a;
        QHeaderView* h = a.grade.horizontalHeader();
        h->moveSection(h->visualIndex(1), 0); // Nome first
        h->resizeSection(2, a.Px(20));
        h->resizeSection(1, a.Px(35));
        a.grade.setColumnHidden(3, true);
        a.modelo.setHeaderData(4, Qt::Horizontal, s("Estado"));
        b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqcliente"), s("grdclientes"), false);
    }
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_GRID WHERE CM_FORM = 'frmpesqcliente' AND CM_GRID = 'grdclientes'")), 1);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_CAMPO || ':' || CM_ORDEM, ' ') FROM (SELECT CM_CAMPO, CM_ORDEM FROM TAB_COLUNAS_GRID ORDER BY CM_ORDEM)")).toString(),
              s("CM_NOM_CLI:1 CM_COD_CLI:2 CM_FONE:3 CM_UF:4"));
    EXPECT_EQ(b.Conta(s("SELECT CM_TAMANHO FROM TAB_COLUNAS_GRID WHERE CM_CAMPO = 'CM_FONE'")), 20);

    novaExecucao(b);
    TFrmFuncoes fp(*b.dm);
    GradeTeste n({s("COD"), s("NOME"), s("FONE"), s("CIDADE"), s("UF")});
    fp.PadraoGrid(&n.grade, s("frmpesqcliente"), s("grdclientes"));
    EXPECT_EQ(n.Mostrados(), QStringList({s("CM_NOM_CLI"), s("CM_COD_CLI"), s("CM_FONE"), s("CM_UF")}));
    EXPECT_EQ(n.Caracteres(1), 35);
    EXPECT_EQ(n.Caracteres(2), 20);
    EXPECT_EQ(n.Titulo(0), s("Código"));
    EXPECT_EQ(n.Titulo(4), s("Estado"));
    EXPECT_TRUE(n.grade.isColumnHidden(3));
}

TEST(PadraoGrid, AColumnTakenOffStaysOffAndSavingAgainDoesNotDuplicate)
{
    FuncoesBanco b;
    GradeTeste a;
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqcliente"), s("grdclientes"));
    a.grade.setColumnHidden(2, true);
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqcliente"), s("grdclientes"));
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqcliente"), s("grdclientes"));
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_COLUNAS_GRID")), 4);
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_COLUNAS_GRID WHERE CM_CAMPO = 'CM_FONE'")), 0);

    GradeTeste n;
    b.fp.PadraoGrid(&n.grade, s("frmpesqcliente"), s("grdclientes"));
    EXPECT_EQ(n.Mostrados(), QStringList({s("CM_COD_CLI"), s("CM_NOM_CLI"), s("CM_CIDADE"), s("CM_UF")}));

    // With the refresh flag the layout is written anew.
    a.grade.setColumnHidden(2, false);
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqcliente"), s("grdclientes"), true);
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_COLUNAS_GRID")), 5);
}

TEST(PadraoGrid, ALayoutOfThreeFieldsShowsOnlyThoseInTheSavedOrder)
{
    FuncoesBanco b;
    b.Layout("frmteste", "grdteste",
             {{"CM_UF", "Estado", 4, 1}, {"CM_SUMIU", "Campo antigo", 9, 2}, {"CM_COD_CLI", "Cód.", 6, 3}, {"cm_nom_cli", "Cliente", 30, 7}});
    GradeTeste g;
    b.fp.PadraoGrid(&g.grade, s("frmteste"), s("grdteste"));
    // a saved field the data no longer has is passed over; field names match without case
    EXPECT_EQ(g.Mostrados(), QStringList({s("CM_UF"), s("CM_COD_CLI"), s("CM_NOM_CLI")}));
    EXPECT_EQ(g.Titulo(1), s("Cliente"));
    EXPECT_EQ(g.Caracteres(1), 30);
    EXPECT_EQ(g.Caracteres(4), 4);

    // A layout none of whose fields the grid has leaves the grid alone.
    b.Sql(s("DELETE FROM TAB_COLUNAS_GRID WHERE CM_CAMPO <> 'CM_SUMIU'"));
    GradeTeste h;
    b.fp.PadraoGrid(&h.grade, s("frmteste"), s("grdteste"));
    EXPECT_EQ(h.Mostrados().size(), 5);
}

TEST(PadraoGrid, AWidthTheGridRefusesIsRaisedAndSaved)
{
    FuncoesBanco b;
    b.Layout("frmteste", "grdteste", {{"CM_COD_CLI", "Código", 2, 1}, {"CM_NOM_CLI", "Nome", 40, 2}});
    GradeTeste g;
    const int minimo = g.Px(9) - 2; // between 8 and 9 characters
    g.grade.horizontalHeader()->setMinimumSectionSize(minimo);
    b.fp.PadraoGrid(&g.grade, s("frmteste"), s("grdteste"));
    EXPECT_GE(g.grade.horizontalHeader()->sectionSize(0), minimo);
    EXPECT_EQ(b.Conta(s("SELECT CM_TAMANHO FROM TAB_COLUNAS_GRID WHERE CM_CAMPO = 'CM_COD_CLI'")), 9);
    EXPECT_EQ(b.Conta(s("SELECT CM_TAMANHO FROM TAB_COLUNAS_GRID WHERE CM_CAMPO = 'CM_NOM_CLI'")), 40);
}

TEST(PadraoGrid, WidthsOnlyLeaveColumnsAndTitlesAlone)
{
    FuncoesBanco b;
    b.Layout("frmteste", "grdteste", {{"CM_FONE", "Fone", 15, 1}, {"CM_COD_CLI", "Cód.", 5, 2}});
    GradeTeste g;
    b.fp.PadraoTamanhoGrid(&g.grade, s("frmteste"), s("grdteste"));
    EXPECT_EQ(g.Mostrados().size(), 5);
    EXPECT_EQ(g.Titulo(2), s("Telefone"));
    EXPECT_EQ(g.Caracteres(2), 15);
    EXPECT_EQ(g.Caracteres(0), 5);
}

TEST(PadraoGrid, NamesAreLowerCasedOnEveryLookup)
{
    FuncoesBanco b;
    GradeTeste a;
    a.grade.horizontalHeader()->resizeSection(0, a.Px(12));
    b.fp.GuardaPadraoGrid(&a.grade, s("FrmPesqProdGeral"), s("wwDBGrid4Compra"));
    b.fp.GuardaPadraoGrid(&a.grade, s("FrmPesqProdGeral"), s("wwDBGrid4Compra"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_FORM || '/' || CM_GRID) FROM TAB_GRID")).toString(), s("frmpesqprodgeral/wwdbgrid4compra"));
    GradeTeste n;
    b.fp.PadraoGrid(&n.grade, s("FrmPesqProdGeral"), s("wwDBGrid4Compra"));
    EXPECT_EQ(n.Caracteres(0), 12);
}

TEST(PadraoGrid, RestoringTheDesignDeletesOnlyThatLayout)
{
    FuncoesBanco b;
    GradeTeste a;
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqprodgeral"), s("wwdbgrid4"));
    b.fp.GuardaPadraoGrid(&a.grade, s("frmpesqprodgeral"), s("wwdbgrid3"));
    a.grade.setColumnHidden(1, true);

    b.fp.RestauraPadraoGrid(&a.grade, s("frmpesqprodgeral"), s("wwdbgrid9"));
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_GRID")), 2);
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_COLUNAS_GRID")), 10);

    b.fp.RestauraPadraoGrid(&a.grade, s("FrmPesqProdGeral"), s("wwDBGrid4"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_GRID) FROM TAB_GRID")).toString(), s("wwdbgrid3"));
    EXPECT_EQ(b.Conta(s("SELECT COUNT(*) FROM TAB_COLUNAS_GRID")), 5);
    EXPECT_TRUE(a.grade.isColumnHidden(1)); // the grid itself is not touched

    // Without a layout the grid is left as designed.
    GradeTeste n;
    n.grade.horizontalHeader()->resizeSection(2, n.Px(3));
    b.fp.PadraoGrid(&n.grade, s("frmpesqprodgeral"), s("wwdbgrid4"));
    EXPECT_EQ(n.Mostrados().size(), 5);
    EXPECT_EQ(n.Caracteres(2), 3);
}

TEST(PadraoGrid, QueryModelsNameTheirColumnsByField)
{
    FuncoesBanco b;
    QSqlQueryModel modelo;
    modelo.setQuery(s("SELECT CM_COD_MEIO_PGT, CM_MEIO_PGT FROM TAB_MEIO_PGT"), b.dm->DBAUTO());
    modelo.setHeaderData(1, Qt::Horizontal, s("Meio de pagamento"));
    QTableView g;
    g.setModel(&modelo);
    g.horizontalHeader()->moveSection(1, 0);
    b.fp.GuardaPadraoGrid(&g, s("frmmeios"), s("grdmeios"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CAMPO || '|' || CM_TITULO FROM TAB_COLUNAS_GRID WHERE CM_ORDEM = 1")).toString(),
              s("CM_MEIO_PGT|Meio de pagamento"));
}

// ---- the module's lookups -------------------------------------------------------------------

TEST(FrmFuncoes, CustomerAndMunicipalityLookups)
{
    FuncoesBanco b;
    b.Sql(s("DELETE FROM TAB_CAD_MUN_NFSE"));
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_ATI_VO = 'False' WHERE CM_COD_CLI = 1"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_ATI_VO) VALUES (2, '')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_ATI_VO) VALUES (3, 'True')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_ATI_VO) VALUES (4, 'false')"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI) VALUES (1, 3)"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI) VALUES (2, 3)"));
    b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_ZV, CM_SIS_TMA) VALUES (1, '3550308', 'S', 'GINFES')"));
    b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_ZV, CM_SIS_TMA) VALUES (2, '3304557', 'N', 'ISSNET')"));

    const struct {
        int cliente;
        bool ativo;
    } clientes[] = {{1, false}, {2, true}, {3, true}, {4, true}, {99, true}};
    for (const auto& c : clientes) {
        SCOPED_TRACE(c.cliente);
        EXPECT_EQ(b.fp.ClienteAtivo(c.cliente), c.ativo);
    }

    const struct {
        const char* tabela;
        const char* codigo;
        int esperado;
    } contas[] = {
        {"TAB_CTR_CLI_VEC", "3", 2},
        {"TAB_CTR_CLI_VEC", "1", 0},
        {"TAB_CTR_CLI_VEC", " 3 ", 2},
        {"TAB_CTR_CLI_VEC", "3 OR 1=1", -1},
        {"TAB_CTR_CLI_VEC", "", -1},
        {"TAB_CTR_CLI_VEC WHERE 1=1 --", "3", -1},
        {"TAB_NAO_EXISTE", "3", -1},
    };
    for (const auto& c : contas) {
        SCOPED_TRACE(std::string(c.tabela) + " / " + c.codigo);
        EXPECT_EQ(b.fp.Conta(s(c.tabela), s(c.codigo)), c.esperado);
    }

    EXPECT_EQ(b.fp.DevolveSistemaNFSE(s("3550308")), s("ZV"));
    EXPECT_EQ(b.fp.DevolveSistemaNFSE(s("3304557")), s("ISSNET"));
    // Every IBGE municipality has the national standard; a code that is none has no system.
    EXPECT_EQ(b.fp.DevolveSistemaNFSE(s("1100015")), s("ZV"));
    EXPECT_EQ(b.fp.DevolveSistemaNFSE(s("9999998")), s("NAODISP"));
}

TEST(FrmFuncoes, CashDeskSettings)
{
    FuncoesBanco b;
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR'")); // a fresh row has not chosen yet
    b.dm->iCodMovCxaAuto = 77;
    b.fp.VerificaConfigCaixa();
    // The settings row names the automatic register the schema made.
    EXPECT_EQ(b.dm->iCodCxaAuto, b.Valor(s("SELECT CM_COD_CXA FROM TAB_CAD_CXA WHERE CM_AUTOMATICO = 'S'")).toInt());
    EXPECT_EQ(b.dm->iCodMovCxaAuto, -1);
    EXPECT_FALSE(b.dm->bCaixaAuto);
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_CXA_AUTO = 3, CM_ENV_CAIXA = 'SEMCAIXA'"));
    b.fp.VerificaConfigCaixa();
    EXPECT_EQ(b.dm->iCodCxaAuto, 3);
    EXPECT_TRUE(b.dm->bCaixaAuto);
}

TEST(FrmFuncoes, TheMainWindowMakesTheModuleAtStart)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    TfrmPrincipal frm(dm);
    frm.FormCreate({s("/opt/quellox/Quellox")});
    ASSERT_NE(dm.FP1, nullptr);
    EXPECT_EQ(dm.FP1->parent(), &dm);
}
