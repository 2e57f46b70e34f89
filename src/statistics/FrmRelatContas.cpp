/*
 * Runs the income and expense report window, with the controls on one side and TRelatContas
 * (m_rel) on the other. Control changes, title clicks and closed child windows mostly end in
 * Filtra, which copies the controls into m_rel, lets it query and then redraws the grid and totals
 * from it. The counterpart code, iCodOrigDest, is the one filter kept only in m_rel, so the
 * handlers that change it write it there directly. The constructor builds and connects the
 * controls, but the lists and the first query wait for the first showEvent. Categories depend on
 * the type and descriptions on the category, so they are refilled in that order before the query.
 */
#include "statistics/FrmRelatContas.h"
#include "pickers/FrmSelProf.h"

#include "context/ClienteBusca.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "statistics/RelatContas.h"
#include "ui/Controles.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

REGISTRA_JANELA(TFrmRelatContas);

namespace {

// The grid's fields in column order and their titles.
const QList<QPair<const char*, const char*>> kColunasRC = {
    {"VENCIMENTO", "Vencimento"}, {"VALOR", "Valor R$"},   {"TIPOCTA", "Tipo"},          {"CATEGORIA", "Categoria"},
    {"DESCRICAO", "Descrição"},   {"BANCO", "Banco/Conta"}, {"TIPOORIGDEST", "Origem/Destino\nTipo"},
    {"ORIGDEST", "Origem/Destino\nDescrição"}, {"STATUS", "Situação"}, {"PAGAMENTO", "Meio de Pagamento"},
    {"NUMDOC", "Nº Doc."},        {"HISTORICO", "Histórico"}};

// The parent owns the box. The object name lets code outside this class find the control by name.
QComboBox* caixaRC(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
}

void enche(QComboBox* c, const QStringList& itens)
{
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(itens);
}

} // namespace

// m_rel is built from the same principal that m_p refers to. The body goes in a fixed order:
// controls, layout, the starting dates from m_rel, and the connections last, so setting up the
// controls starts no query.
TFrmRelatContas::TFrmRelatContas(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_rel(std::make_unique<TRelatContas>(principal))
{
    setObjectName(QStringLiteral("FrmRelatContas"));
    setWindowTitle(s("RELATÓRIO DE ENTRADAS & SAÍDAS"));
    m_p.LigaPrevineFormHide(this);
    auto* filtros = new QGroupBox(QStringLiteral("FILTROS"), this);
    auto* g = new QGridLayout(filtros);
    // The shared period group with "Sem Período"; this report has no month box.
    Periodo = new TGrupoPeriodo(m_p, filtros, true);
    Periodo->sAvisoFim = s("A data de \"ATÉ\" não pode ser maior que a data \"DE\".");
    Periodo->CmbBoxMes->hide();
    // These three only point at controls that belong to Periodo, so the rest of the class can read
    // the period without going through the group. They must not be deleted or replaced here.
    Datapickini = Periodo->datapickini;
    Datapickfim = Periodo->Datapickfim;
    chkignora = Periodo->chkignora;
    dbCmbTipo = caixaRC(filtros, "dbCmbTipo");
    cmbCategoria = caixaRC(filtros, "cmbCategoria");
    cmbDescricao = caixaRC(filtros, "cmbDescricao");
    cmbMeioPgt = caixaRC(filtros, "cmbMeioPgt");
    CmbOrigdest = caixaRC(filtros, "CmbOrigdest");
    // SelecionaOrigDest compares the text of these items to choose a picker, so a changed item
    // text has to be changed there too.
    CmbOrigdest->addItems(TRelatContas::TiposOrigDest());
    lblOrigDest = new QLabel(QStringLiteral("TODOS"), filtros);
    lblOrigDest->setObjectName(QStringLiteral("lblOrigDest"));
    BtnSelOrigDest = CriaBotao(filtros, "BtnSelOrigDest", QStringLiteral("..."));
    BtnTodosOrigDest = CriaBotao(filtros, "BtnTodosOrigDest", QStringLiteral("Todos"));
    cmbBanco = caixaRC(filtros, "cmbBanco");
    cmbSituacao = caixaRC(filtros, "cmbSituacao");
    // The text itself goes to m_rel as the situation filter. The two codes come from Codigo, so
    // they match the status codes used elsewhere.
    cmbSituacao->addItems({QStringLiteral("TODAS"), Codigo(TStatusConta::Pago), Codigo(TStatusConta::EmAberto)});
    EdtValorMinimo = new QLineEdit(QStringLiteral("0,00"), filtros);
    EdtValorMinimo->setObjectName(QStringLiteral("EdtValorMinimo"));
    EdtValorMaximo = new QLineEdit(QStringLiteral("0,00"), filtros);
    EdtValorMaximo->setObjectName(QStringLiteral("EdtValorMaximo"));
    edtNumCta = new QLineEdit(filtros);
    edtNumCta->setObjectName(QStringLiteral("edtNumCta"));
    chkIncDet = new QCheckBox(s("Incluir Origem/Destino, N° Doc., Histórico e data de cadastro na impressão"), filtros);
    chkIncDet->setObjectName(QStringLiteral("chkIncDet"));
    BtnFiltrar = CriaBotao(filtros, "BtnFiltrar", QStringLiteral("Filtrar"));
    BtnLimpar = CriaBotao(filtros, "BtnLimpar", QStringLiteral("Limpar"));
    int l = 0;
    // Puts a label at the given column and its control in the next one: col 2 gives the label in
    // column 2 and the control in column 3. It captures l by reference and does not advance it, so
    // the code below moves to the next row itself after the last pair of each line.
    const auto linha = [&](const QString& rotulo, QWidget* w, int col = 0) {
        g->addWidget(new QLabel(rotulo, filtros), l, col);
        g->addWidget(w, l, col + 1);
    };
    g->addWidget(Periodo, l++, 0, 1, 6);
    linha(QStringLiteral("Tipo"), dbCmbTipo);
    linha(QStringLiteral("Categoria"), cmbCategoria, 2);
    linha(s("Descrição"), cmbDescricao, 4);
    ++l;
    linha(QStringLiteral("Origem/Destino"), CmbOrigdest);
    g->addWidget(lblOrigDest, l, 2, 1, 2);
    g->addWidget(BtnSelOrigDest, l, 4);
    g->addWidget(BtnTodosOrigDest, l++, 5);
    linha(QStringLiteral("Banco/Conta"), cmbBanco);
    linha(s("Situação"), cmbSituacao, 2);
    linha(QStringLiteral("Meio de Pagamento"), cmbMeioPgt, 4);
    ++l;
    linha(QStringLiteral("Valor R$ De"), EdtValorMinimo);
    linha(s("Até"), EdtValorMaximo, 2);
    linha(QStringLiteral("Nº Doc."), edtNumCta, 4);
    ++l;
    g->addWidget(chkIncDet, l, 0, 1, 4);
    g->addWidget(BtnFiltrar, l, 4);
    g->addWidget(BtnLimpar, l, 5);

    // The titles are taken in the order of kColunasRC. The same position is used for the cells in
    // mostra and for the sort field of a clicked title, so the three have to stay in step.
    QStringList titulos;
    for (const auto& [campo, titulo] : kColunasRC)
        titulos << QString::fromUtf8(titulo);
    DbGridContas = CriaGradeLeitura(this, "DbGridContas", titulos);
    lblTotal = new QLabel(QStringLiteral("0,00"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    BtnImprimir = CriaBotao(this, "BtnImprimir", QStringLiteral("Imprimir"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    PopImprimir->addAction(QStringLiteral("Imprimir"), this, &TFrmRelatContas::ImprimirClick);
    PopImprimir->addAction(QStringLiteral("Salvar em *.PDF"), this, [this] { PdfClick(); });
    // The CSV is made from the grid as it stands, without a new query, while the print and the PDF
    // run Filtra first.
    PopImprimir->addAction(QStringLiteral("Salvar em *.CSV"), this, [this] { Texto::GeraCSV(*DbGridContas->model(), m_p.Mensagens(), this); });

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(BtnImprimir);
    rodape->addStretch(1);
    // Incomes and expenses apart and the balance: their plain sum means nothing when both are listed.
    for (auto [rotulo, lbl, nome] : {std::tuple{"Entradas R$:", &lblEntradas, "lblEntradas"},
                                     std::tuple{"Saídas R$:", &lblSaidas, "lblSaidas"},
                                     std::tuple{"Saldo R$:", &lblSaldo, "lblSaldo"}}) {
        *lbl = new QLabel(QStringLiteral("0,00"), this);
        (*lbl)->setObjectName(QString::fromLatin1(nome));
        // The loop variable lbl is the address of the member pointer, so the label created in this
        // pass is stored in lblEntradas, lblSaidas or lblSaldo for mostra to fill.
        rodape->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        rodape->addWidget(*lbl);
        rodape->addSpacing(12);
    }
    rodape->addWidget(new QLabel(QStringLiteral("Soma dos valores R$:"), this));
    rodape->addWidget(lblTotal);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filtros);
    lay->addWidget(new QLabel(QStringLiteral("Duplo-clique para abrir a conta."), this));
    lay->addWidget(DbGridContas, 1);
    lay->addLayout(rodape);
    resize(1000, 680);

    // The dates are read from m_rel only after Abre, and set before the period group is connected
    // below, so they do not trigger Filtra.
    m_rel->Abre();
    Datapickini->setDate(m_rel->dataIni);
    Datapickfim->setDate(m_rel->dataFim);

    connect(BtnFiltrar, &QPushButton::clicked, this, &TFrmRelatContas::Filtra);
    // Resets only the two value limits. Period, type, category, counterpart and the other filters
    // stay as they are, and the list is loaded again.
    connect(BtnLimpar, &QPushButton::clicked, this, [this] {
        EdtValorMinimo->setText(QStringLiteral("0,00"));
        EdtValorMaximo->setText(QStringLiteral("0,00"));
        Filtra();
    });
    for (QLineEdit* e : {EdtValorMinimo, EdtValorMaximo, edtNumCta})
        connect(e, &QLineEdit::returnPressed, this, &TFrmRelatContas::Filtra);
    // activated is sent only for a choice made by the user, so filling these boxes from code
    // cannot come back here. The dependent lists are refilled before the query, so it does not run
    // with a category of the former type.
    connect(dbCmbTipo, &QComboBox::activated, this, [this] {
        carregaCategorias();
        Filtra();
    });
    // leFiltros has to run first: Descricoes works from the category held in m_rel, which would
    // still be the former one. Filtra then reads the controls again, now with the refilled
    // description box.
    connect(cmbCategoria, &QComboBox::activated, this, [this] {
        leFiltros();
        enche(cmbDescricao, m_rel->Descricoes());
        Filtra();
    });
    for (QComboBox* c : {cmbDescricao, cmbMeioPgt, cmbBanco, cmbSituacao})
        connect(c, &QComboBox::activated, this, &TFrmRelatContas::Filtra);
    connect(CmbOrigdest, &QComboBox::activated, this, [this] {
        // Another kind drops the counterpart picked.
        m_rel->iCodOrigDest = -1;
        Filtra();
    });
    connect(BtnSelOrigDest, &QPushButton::clicked, this, &TFrmRelatContas::SelecionaOrigDest);
    connect(BtnTodosOrigDest, &QPushButton::clicked, this, [this] {
        m_rel->iCodOrigDest = -1;
        Filtra();
    });
    connect(chkIncDet, &QCheckBox::clicked, this, &TFrmRelatContas::Filtra);
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmRelatContas::Filtra);
    connect(DbGridContas, &QTableWidget::cellDoubleClicked, this, &TFrmRelatContas::AbreLinha);
    // The section number is a position in kColunasRC: clicking column 1 asks for the order by
    // VALOR. The list is queried again only when OrdenaPor returns true.
    connect(DbGridContas->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c >= 0 && c < kColunasRC.size() && m_rel->OrdenaPor(QString::fromLatin1(kColunasRC.at(c).first)))
            Filtra();
    });
    // An empty grid gives a notice in place of the menu, so print, PDF and CSV are reached from
    // this button only with rows on screen.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] {
        if (DbGridContas->rowCount() == 0) {
            m_p.Mensagens().Aviso(s("Nenhuma informação para ser impressa."), kAviso);
            return;
        }
        PopImprimir->popup(QCursor::pos());
    });
}

// m_rel is destroyed before the QDialog base deletes the child controls. A signal sent by a child
// during that time would reach a slot or lambda that uses m_rel, so the connections from the
// children to this window are cut first.
TFrmRelatContas::~TFrmRelatContas()
{
    for (QObject* o : findChildren<QObject*>())
        QObject::disconnect(o, nullptr, this, nullptr);
}

// Loads the lists and the first result once. A window can be shown again, for instance after being
// hidden, and that must not reset the user's filters. m_bCarregando is set here and never cleared,
// so it works as an "already loaded" mark, even when the load fails.
void TFrmRelatContas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_bCarregando)
        return;
    m_bCarregando = true;
    try {
        enche(dbCmbTipo, m_rel->Tipos());
        enche(cmbMeioPgt, m_rel->MeiosPgt());
        const QSignalBlocker b(cmbBanco);
        cmbBanco->clear();
        cmbBanco->addItem(QStringLiteral("TODOS"), -1);
        for (const auto& [codigo, nome] : m_rel->Contas())
            cmbBanco->addItem(nome, codigo);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    // Also reached after a database error above: the message is shown and the window goes on with
    // whatever lists were filled.
    carregaCategorias();
    Filtra();
}

// Refills categories for the chosen type, then descriptions for the category.
void TFrmRelatContas::carregaCategorias()
{
    leFiltros();
    try {
        enche(cmbCategoria, m_rel->Categorias());
        // leFiltros has just read the category that was selected before the refill. Without this
        // reset the descriptions would be fetched for a category of the former type.
        m_rel->sCategoria = QStringLiteral("TODAS");
        enche(cmbDescricao, m_rel->Descricoes());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
}

void TFrmRelatContas::leFiltros()
{
    TRelatContas& r = *m_rel;
    r.dataIni = Datapickini->date();
    r.dataFim = Datapickfim->date();
    r.bSemPeriodo = chkignora->isChecked();
    r.iPosTipo = qMax(0, dbCmbTipo->currentIndex());
    r.sCategoria = cmbCategoria->currentText().isEmpty() ? QStringLiteral("TODAS") : cmbCategoria->currentText();
    r.sDescricao = cmbDescricao->currentText().isEmpty() ? QStringLiteral("TODAS") : cmbDescricao->currentText();
    r.sMeioPgt = cmbMeioPgt->currentText().isEmpty() ? QStringLiteral("TODOS") : cmbMeioPgt->currentText();
    r.sTipoOrigDest = CmbOrigdest->currentText();
    r.iCodBco = cmbBanco->currentData().isValid() ? cmbBanco->currentData().toInt() : -1;
    r.sSituacao = cmbSituacao->currentText();
    r.sValorDe = EdtValorMinimo->text();
    r.sValorAte = EdtValorMaximo->text();
    r.sDocumento = edtNumCta->text();
    r.bIncDetalhes = chkIncDet->isChecked();
    r.sTextoTipo = dbCmbTipo->currentText();
    r.sTextoBanco = cmbBanco->currentText();
}

// The common path for a new result. After a database error the message is shown and mostra still
// runs, so the screen shows what m_rel holds at that point.
void TFrmRelatContas::Filtra()
{
    leFiltros();
    try {
        m_rel->Filtra();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem());
    }
    mostra();
}

void TFrmRelatContas::mostra()
{
    const TRelatContas& r = *m_rel;
    // The limits are written back because m_rel may hold them in another form after the query.
    // setText does not emit returnPressed, so this starts no new Filtra.
    EdtValorMinimo->setText(r.sValorDe);
    EdtValorMaximo->setText(r.sValorAte);
    lblOrigDest->setText(r.iCodOrigDest > 0 ? m_rel->NomeOrigDest() : QStringLiteral("TODOS"));
    lblTotal->setText(r.total.Texto());
    lblEntradas->setText(r.entradas.Texto());
    lblSaidas->setText(r.saidas.Texto());
    lblSaldo->setText(r.Saldo().Texto());
    DbGridContas->setRowCount(static_cast<int>(r.Linhas.size()));
    for (int i = 0; i < r.Linhas.size(); ++i) {
        const TRelatContas::TLinha& x = r.Linhas.at(i);
        // The values follow kColunasRC: position 0 is the due date, 1 the amount, 11 the history.
        // A field added in one place has to be added at the same position in the other.
        const QStringList v{Texto::DateToStr(x.vencimento), x.valor.Texto(), x.sTipoCta, x.sCategoria, x.sDescricao, x.sBanco,
                            x.sTipoOrigDest, x.sOrigDest, x.sStatus, x.sPagamento, x.sNumDoc, x.sHistorico};
        for (int c = 0; c < v.size(); ++c) {
            auto* it = new QTableWidgetItem(v.at(c));
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c == 1)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // loads need no clearing.
            DbGridContas->setItem(i, c, it);
        }
    }
}

// The grid's row number goes to m_rel as a position in its list, so the grid must keep the order
// of Linhas. With no current row, -1 becomes 0 and the first entry is opened.
void TFrmRelatContas::AbreLinha()
{
    if (DbGridContas->rowCount() == 0)
        return;
    const TRelatContas::TAbertura a = m_rel->AbreLinha(qMax(0, DbGridContas->currentRow()));
    if (!a.sAviso.isEmpty()) {
        m_p.Mensagens().Aviso(a.sAviso, kAviso);
        return;
    }
    // There are three outcomes: a notice to show, nothing to open, or the class name, properties
    // and title of the window to create.
    if (a.sClasse.isEmpty())
        return;
    std::unique_ptr<QDialog> j = Janelas::CriaModal(a.sClasse, m_p, this, a.props);
    if (!j)
        return;
    j->setWindowTitle(a.sTitulo);
    if (a.bSemLancarNovo)
        if (auto* b = j->findChild<QWidget*>(QStringLiteral("cxButton2")))
            b->setEnabled(false);
    j->exec();
    // The window is destroyed before the reload, which then brings in whatever was changed in it.
    j.reset();
    Filtra();
}

// The picker of the counterpart's kind; a pick narrows the list to that record.
void TFrmRelatContas::SelecionaOrigDest()
{
    const QString t = CmbOrigdest->currentText();
    // -1 stands for no pick. Only a positive code is stored at the end, so closing a picker
    // without choosing keeps the former counterpart.
    int iEscolha = -1;
    if (t == QStringLiteral("CLIENTE")) {
        if (const std::optional<TClienteBusca> c = ClienteBusca::Escolhe(m_p, this, {{"bGeral", true}, {"bBalcao", false}}, true))
            iEscolha = c->iCodCli;
    } else if (t == QStringLiteral("FORNECEDOR")) {
        if (const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this))
            iEscolha = f->iCodFor;
    } else if (t == QStringLiteral("FUNCIONARIO")) {
        iEscolha = TFrmSelProf::Escolhe(m_p, this).value_or(-1);
    } else if (t == QStringLiteral("BANCO/CONTA")) {
        if (const std::optional<int> conta =
                Janelas::AbreEscolha(QStringLiteral("TFrmSelBcoConta"), m_p, this, {{"iCodBco", -1}, {"sDescr", QString()}}).Escolha<int>())
            iEscolha = *conta;
    } else if (t == QStringLiteral("SEGURADORA")) {
        iEscolha = Janelas::AbreEscolhaEsmaecido(QStringLiteral("TFrmSelSeg"), m_p, this).Escolha<int>().value_or(-1);
    } else if (t == QStringLiteral("OUTRO")) {
        if (dbCmbTipo->currentIndex() <= 0) {
            m_p.Mensagens().Aviso(s("Necessário definir um TIPO antes de selecionar."), kAviso);
            return;
        }
    }
    if (iEscolha > 0)
        m_rel->iCodOrigDest = iEscolha;
    Filtra();
}

// Queries again first, so the print follows filters typed but not yet applied, such as a value
// entered without Enter. A false result with an empty erro ends without a message.
void TFrmRelatContas::ImprimirClick()
{
    Filtra();
    QString erro;
    if (!m_rel->Imprimir(erro) && !erro.isEmpty())
        m_p.Mensagens().Erro(erro);
}

void TFrmRelatContas::PdfClick(const QString& sCaminho)
{
    Filtra();
    // Only a null path opens the save dialog. PdfClick() asks for a path, while an empty but
    // non-null string counts as an answer and ends at the next test without writing a file.
    const QString caminho = sCaminho.isNull() ? Texto::PedeCaminhoSalvaPDF(QStringLiteral("RELATCONTAS"), m_p.Mensagens(), this) : sCaminho;
    if (caminho.isEmpty())
        return;
    QString erro;
    if (!m_rel->GerarPDF(caminho, erro) && !erro.isEmpty())
        m_p.Mensagens().Erro(erro);
}
