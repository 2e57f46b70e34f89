#include "stock/FrmConsHie.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/BotaoAjuda.h"
#include "stock/ConsHie.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConsHie);

namespace {

template <class W>
W* nomeadoConsHie(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

struct TColunaConsHie {
    const char* titulo;
    const char* coluna;
};
const TColunaConsHie kColunasConsHie[] = {
    {"Descrição", "CM_DES_PROD"}, {"Cód. Loja", "CM_COD_AUT"},       {"Cód. Fabricante", "CM_COD_FOR"}, {"Un.", "CM_UNI_DAD"},
    {"Aplicação", "CM_APL_ICA"},  {"Estoque", "CM_QTD_EST"},         {"Reservada", "CM_QTD_RSV"},       {"Disponível", "CM_QTD_DSP"},
    {"Entradas", "CM_ENT_EST"},   {"Saídas", "CM_SAI_EST"},          {"Max.", "CM_MAX_EST"},            {"Min.", "CM_MIN_EST"},
    {"Val. Compra", "CM_VAL_CMP"}, {"Val. Venda", "CM_VAL_VND"},     {"Cód. Montadora", "CM_COD_ORG"},  {"Cód. Barras", "CM_COD_BAR"},
};

QToolButton* infoConsHie(QWidget* pai, const char* nome, const QString& titulo, const QString& texto)
{
    auto* b = nomeadoConsHie(new QToolButton(pai), nome);
    b->setText(s("i"));
    b->setToolTip(titulo + s("\n") + QString(texto).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    return b;
}

} // namespace

TFrmConsHie::TFrmConsHie(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmConsHie"));
    setWindowTitle(s("CONSULTA HIERÁRQUICA"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpEst = new QGroupBox(s("ESTOQUE"), this);
    auto* le = new QVBoxLayout(grpEst);
    RadTodos = nomeadoConsHie(new QRadioButton(s("Todos"), grpEst), "RadTodos");
    RadAcabando = nomeadoConsHie(new QRadioButton(s("Acabando"), grpEst), "RadAcabando");
    RadEmFalta = nomeadoConsHie(new QRadioButton(s("Em falta"), grpEst), "RadEmFalta");
    RadTodos->setChecked(true);
    for (QRadioButton* r : {RadTodos, RadAcabando, RadEmFalta}) {
        le->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TFrmConsHie::Filtra);
    }
    auto* ld = new QHBoxLayout;
    ChkDisp = nomeadoConsHie(new QCheckBox(s("Usar como base qtde. disponível"), grpEst), "ChkDisp");
    ld->addWidget(ChkDisp);
    ld->addWidget(infoConsHie(grpEst, "ImgInfoDisp", s("INFORMAÇÃO:"),
                              s("Marcando essa opção o programa\rcalculará os produtos em falta com base na\rquantidade disponível\r"
                                "(Qtd. Disp = Qtd. em Estoque - Qtd. Reservada)\rCaso essa opção esteja desmarcada, o programa "
                                "calculará\rcom base na quantidade em estoque.")));
    le->addLayout(ld);
    topo->addWidget(grpEst);

    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    auto* lf = new QFormLayout(grpFiltro);
    CmbGrupo = nomeadoConsHie(new QComboBox(grpFiltro), "CmbGrupo");
    CmbSubGrupo = nomeadoConsHie(new QComboBox(grpFiltro), "CmbSubGrupo");
    EdtPesquisa = nomeadoConsHie(new QLineEdit(grpFiltro), "EdtPesquisa");
    CmbTipoFiltro = nomeadoConsHie(new QComboBox(grpFiltro), "CmbTipoFiltro");
    CmbTipoFiltro->addItems({s("Inicia com"), s("Tem")});
    CmbOrdem = nomeadoConsHie(new QComboBox(grpFiltro), "CmbOrdem");
    CmbOrdem->addItems(ConsHie::Ordens());
    for (QComboBox* c : {CmbGrupo, CmbSubGrupo})
        c->setMinimumWidth(200);
    lf->addRow(s("Grupo"), CmbGrupo);
    lf->addRow(s("SubGrupo"), CmbSubGrupo);
    lf->addRow(s("Pesquisa"), EdtPesquisa);
    auto* lt = new QHBoxLayout;
    lt->addWidget(CmbTipoFiltro);
    lt->addWidget(infoConsHie(grpFiltro, "ImgInfoTipo", s("TIPO DE PESQUISA:"),
                              s("- INICIA COM : Pesquisa produtos nos quais a descrição e/ou\r  códigos se iniciam pelo texto a ser "
                                "pequisado.\r\r- TEM : Pesquisa produtos nos quais a dentro da descrição e/ou\r  códigos exista o texto a "
                                "ser pesquisado.")));
    lf->addRow(s("Tipo do filtro"), lt);
    lf->addRow(s("Ordenar por"), CmbOrdem);
    topo->addWidget(grpFiltro, 1);
    lay->addLayout(topo);

    QryProd = new QSqlQueryModel(this);
    QryProd->setObjectName(s("QryProd"));
    GrdProd = nomeadoConsHie(new QTableView(this), "GrdProd");
    GrdProd->setModel(QryProd);
    GrdProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdProd->verticalHeader()->hide();
    lay->addWidget(GrdProd, 1);
    auto* lb = new QHBoxLayout;
    BtnCSV = nomeadoConsHie(new QPushButton(s("Salvar em *.CSV"), this), "BtnCSV");
    BtnCSV->setAutoDefault(false);
    lb->addWidget(BtnCSV);
    lb->addStretch();
    lb->addWidget(CriaBotaoAjuda(m_p, this, {}));
    lay->addLayout(lb);
    resize(1000, 640);

    CmbGrupo->addItems(ConsHie::Grupos(m_p));
    CmbSubGrupo->addItem(ConsHie::kTodos);
    connect(CmbGrupo, &QComboBox::activated, this, &TFrmConsHie::grupoEscolhido);
    connect(CmbSubGrupo, &QComboBox::activated, this, &TFrmConsHie::Filtra);
    connect(CmbTipoFiltro, &QComboBox::activated, this, &TFrmConsHie::Filtra);
    connect(CmbOrdem, &QComboBox::activated, this, &TFrmConsHie::Filtra);
    // The search is typed in capitals.
    connect(EdtPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = EdtPesquisa->cursorPosition();
        EdtPesquisa->setText(t.toUpper());
        EdtPesquisa->setCursorPosition(cursor);
    });
    connect(EdtPesquisa, &QLineEdit::textChanged, this, &TFrmConsHie::Filtra);
    connect(BtnCSV, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*QryProd, m_p.Mensagens(), this); });
    CmbSubGrupo->installEventFilter(this);
    Filtra();
}

void TFrmConsHie::grupoEscolhido()
{
    m_carregando = true;
    CmbSubGrupo->clear();
    CmbSubGrupo->addItems(ConsHie::SubGrupos(m_p, CmbGrupo->currentText()));
    CmbSubGrupo->setCurrentIndex(0);
    m_carregando = false;
    Filtra();
}

bool TFrmConsHie::eventFilter(QObject* o, QEvent* e)
{
    if (o == CmbSubGrupo && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::FocusIn)
        && CmbGrupo->currentText() == ConsHie::kTodos) {
        m_p.Mensagens().Aviso(s("Selecione um grupo antes de selecionar um subgrupo."), kAviso);
        CmbGrupo->setFocus();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmConsHie::Filtra()
{
    if (m_carregando)
        return;
    ConsHie::TFiltro f;
    f.estoque = RadAcabando->isChecked() ? ConsHie::TEstoque::Acabando
                : RadEmFalta->isChecked() ? ConsHie::TEstoque::EmFalta
                                          : ConsHie::TEstoque::Todos;
    f.bBaseDisponivel = ChkDisp->isChecked();
    f.sGrupo = CmbGrupo->currentText();
    f.sSubGrupo = CmbSubGrupo->currentText();
    f.sPesquisa = EdtPesquisa->text();
    f.bTem = CmbTipoFiltro->currentIndex() == 1;
    f.sOrdem = CmbOrdem->currentText();
    QVariantList v;
    const QString sql = ConsHie::Comando(m_p, f, v);
    // A scrollable query: the grid reads its rows as it scrolls.
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& x : v)
        q.addBindValue(x);
    Executa(q);
    QryProd->setQuery(std::move(q));
    // Every column is read; the grid shows those of the list, in its order.
    const QSqlRecord r = QryProd->record();
    for (int c = 0; c < r.count(); ++c)
        GrdProd->setColumnHidden(c, true);
    int pos = 0;
    for (const TColunaConsHie& col : kColunasConsHie) {
        const int c = r.indexOf(s(col.coluna));
        if (c < 0)
            continue;
        QryProd->setHeaderData(c, Qt::Horizontal, s(col.titulo));
        GrdProd->setColumnHidden(c, false);
        GrdProd->horizontalHeader()->moveSection(GrdProd->horizontalHeader()->visualIndex(c), pos++);
    }
}
