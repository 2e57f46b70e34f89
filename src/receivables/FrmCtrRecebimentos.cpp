#include "receivables/FrmCtrRecebimentos.h"

#include "cash/CtrMovCaixa.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/CtrRecebimentos.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/Controles.h"
#include "ui/Grades.h"
#include "ui/GrupoPeriodo.h"
#include "ui/Cadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// ---- TModeloCtrRecebimentos --------------------------------------------------------------------

void TModeloCtrRecebimentos::clear()
{
    m_mostrados.clear();
    marcados.clear();
    iUltimaMarca = -1;
    TModeloConsulta::clear();
}

const TColunaCtr* TModeloCtrRecebimentos::ColunaDe(int iColuna) const
{
    const QString campo = record().fieldName(iColuna);
    for (const TColunaCtr& c : colunas)
        if (campo == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

QVariant TModeloCtrRecebimentos::Valor(int iLinha, const QString& sCampo) const
{
    const auto it = m_mostrados.constFind({iLinha, sCampo});
    return it != m_mostrados.cend() ? *it : Campo(iLinha, sCampo);
}

int TModeloCtrRecebimentos::Codigo(int iLinha) const
{
    return Campo(iLinha, QStringLiteral("CM_COD_PGT")).toInt();
}

void TModeloCtrRecebimentos::Mostra(int iLinha, const QString& sCampo, const QVariant& valor)
{
    m_mostrados.insert({iLinha, sCampo}, valor);
    const int c = Coluna(sCampo);
    if (c >= 0)
        emit dataChanged(index(iLinha, c), index(iLinha, c));
}

QVariant TModeloCtrRecebimentos::data(const QModelIndex& item, int role) const
{
    const TColunaCtr* col = item.isValid() ? ColunaDe(item.column()) : nullptr;
    if (!col)
        return TModeloConsulta::data(item, role);
    const QString campo = QString::fromLatin1(col->campo);
    const QVariant v = Valor(item.row(), campo);
    switch (col->tipo) {
    case TTipoColunaCtr::Marca:
        if (role == Qt::CheckStateRole)
            return marcados.contains(Codigo(item.row())) ? Qt::Checked : Qt::Unchecked;
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    case TTipoColunaCtr::Caixa:
        if (role == Qt::CheckStateRole)
            return v.toString().trimmed() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    case TTipoColunaCtr::Dinheiro:
    case TTipoColunaCtr::Tarifa:
    case TTipoColunaCtr::Percentual:
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TTipoColunaCtr::Fatura:
        // The invoice by its number, as the invoice window names it (the key only while it has none).
        if (role == Qt::DisplayRole) {
            const QVariant numero = Valor(item.row(), QStringLiteral("NUM_FATURA"));
            return QStringLiteral("+ ") + (numero.toLongLong() > 0 ? numero.toString() : v.toString());
        }
        break;
    default:
        break;
    }
    if (role == Qt::EditRole && col->tipo == TTipoColunaCtr::Editavel)
        return v.toString().trimmed();
    if (role != Qt::DisplayRole)
        return TModeloConsulta::data(item, role);
    if (col->tipo == TTipoColunaCtr::Tarifa) {
        const TCentavos bruto = TCentavos::DeColuna(Valor(item.row(), QStringLiteral("CM_VAL_PGT")));
        return bruto.Percentual(Valor(item.row(), QStringLiteral("CM_TAR_IFA")).toDouble()).Texto();
    }
    if (v.isNull())
        return QString();
    switch (col->tipo) {
    case TTipoColunaCtr::Dinheiro:
        return TCentavos::DeColuna(v).Texto();
    case TTipoColunaCtr::Percentual:
        return Texto::FormatFloat(QStringLiteral("#0.00"), v.toDouble());
    case TTipoColunaCtr::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        return v.toString().trimmed();
    }
}

Qt::ItemFlags TModeloCtrRecebimentos::flags(const QModelIndex& item) const
{
    Qt::ItemFlags f = TModeloConsulta::flags(item);
    const TColunaCtr* col = item.isValid() ? ColunaDe(item.column()) : nullptr;
    if (col && (col->tipo == TTipoColunaCtr::Marca || col->tipo == TTipoColunaCtr::Caixa))
        f |= Qt::ItemIsUserCheckable;
    if (col && col->tipo == TTipoColunaCtr::Editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TModeloCtrRecebimentos::setData(const QModelIndex& item, const QVariant& valor, int role)
{
    const TColunaCtr* col = item.isValid() ? ColunaDe(item.column()) : nullptr;
    if (!col)
        return false;
    const QString campo = QString::fromLatin1(col->campo);
    if (role == Qt::CheckStateRole && col->tipo == TTipoColunaCtr::Marca) {
        // With Shift, every row from the last one clicked to this takes this row's mark.
        const bool bMarca = valor.toInt() == Qt::Checked;
        int de = item.row(), ate = item.row();
        if ((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) && iUltimaMarca >= 0 && iUltimaMarca < rowCount()) {
            de = qMin(iUltimaMarca, item.row());
            ate = qMax(iUltimaMarca, item.row());
        }
        for (int l = de; l <= ate; ++l) {
            if (bMarca)
                marcados.insert(Codigo(l));
            else
                marcados.remove(Codigo(l));
        }
        iUltimaMarca = item.row();
        emit dataChanged(index(de, item.column()), index(ate, item.column()));
        return true;
    }
    if (role == Qt::CheckStateRole && col->tipo == TTipoColunaCtr::Caixa) {
        emit pedeAlteracao(item.row(), campo, valor.toInt() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"));
        return true;
    }
    if (role == Qt::EditRole && col->tipo == TTipoColunaCtr::Editavel) {
        emit pedeAlteracao(item.row(), campo, valor);
        return true;
    }
    return false;
}

// ---- TFrmCtrRecebimentos -----------------------------------------------------------------------

TFrmCtrRecebimentos::TFrmCtrRecebimentos(TDMPrincipal& principal, QWidget* pai, const char* sNome, const QString& sTitulo)
    : QDialog(pai), m_p(principal)
{
    setObjectName(QString::fromLatin1(sNome));
    setWindowTitle(sTitulo);
    m_p.LigaPrevineFormHide(this);
}

TFrmCtrRecebimentos::~TFrmCtrRecebimentos() = default;

void TFrmCtrRecebimentos::monta(QWidget* pesquisa, QWidget* totais, const QList<TColunaCtr>& colunas, const QStringList& ordenaveis)
{
    m_ordenaveis = ordenaveis;
    auto* cliente = new QGroupBox(s("CLIENTE"), this);
    auto* layCli = new QHBoxLayout(cliente);
    EdtCliente = CriaSomenteLeitura(cliente, "EdtCliente");
    EdtCliente->setText(s("TODOS"));
    BtnLocCli = cria<QToolButton>(cliente, "BtnLocCli");
    BtnLocCli->setText(s("..."));
    BtnLocCli->setToolTip(s("Localizar cliente"));
    BtnTodosCli = CriaBotao(cliente, "BtnTodosCli", s("Todos"));
    layCli->addWidget(EdtCliente, 1);
    layCli->addWidget(BtnLocCli);
    layCli->addWidget(BtnTodosCli);

    auto* filtro = new QGroupBox(s("FILTRO"), this);
    auto* layFiltro = new QHBoxLayout(filtro);
    const QList<QPair<QCheckBox**, QPair<const char*, const char*>>> caixas{{&chkTodos, {"chkTodos", "Todos"}},
                                                                              {&chkBaixados, {"chkBaixados", "Baixados"}},
                                                                              {&chkPendentes, {"chkPendentes", "Pendentes"}},
                                                                              {&chkVencidos, {"chkVencidos", "Vencidos"}}};
    for (const auto& c : caixas) {
        QCheckBox* box = cria<QCheckBox>(filtro, c.second.first);
        box->setText(QString::fromUtf8(c.second.second));
        box->setChecked(true);
        *c.first = box;
        layFiltro->addWidget(box);
        connect(box, &QCheckBox::clicked, this, [this, box](bool marcado) { statusClicado(box, marcado); });
    }

    Periodo = new TGrupoPeriodo(m_p, this, true);
    RdbLancado = cria<QRadioButton>(Periodo, "RdbLancado");
    RdbLancado->setText(s("Lançado em"));
    RdbLancado->setChecked(true);
    RdbBomPara = cria<QRadioButton>(Periodo, "RdbBomPara");
    RdbBomPara->setText(s("Bom para"));
    if (auto* lay = qobject_cast<QHBoxLayout*>(Periodo->layout())) {
        lay->insertWidget(lay->count() - 1, RdbLancado);
        lay->insertWidget(lay->count() - 1, RdbBomPara);
    }
    connect(RdbLancado, &QRadioButton::clicked, this, &TFrmCtrRecebimentos::Filtra);
    connect(RdbBomPara, &QRadioButton::clicked, this, &TFrmCtrRecebimentos::Filtra);

    chkNumeros = cria<QCheckBox>(this, "chkNumeros");
    chkNumeros->setText(s("Imprimir número da OS/VENDA ao invés do número da fatura."));

    m_modelo = new TModeloCtrRecebimentos(this);
    m_modelo->colunas = colunas;
    m_fatura = new QStandardItemModel(this);
    m_itens = new QStandardItemModel(this);
    DBGrid = CriaGradeLista(this, "DBGrid", m_modelo);
    DBGrid->setToolTip(s("Botão direito do mouse para mais opções"));
    DBGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridFatura = CriaGradeLista(this, "DBGridFatura", m_fatura);
    DBGridItens = CriaGradeLista(this, "DBGridItens", m_itens);
    DBGridFatura->hide();
    DBGridItens->hide();
    Periodo->DefineDestinoEnter(DBGrid);

    BtnOpcoes = CriaBotao(this, "BtnOpcoes", s("Opções"));
    PopOpcoes = new QMenu(this);
    PopOpcoes->setObjectName(QStringLiteral("PopOpcoes"));
    PopGrade = new QMenu(this);
    PopGrade->setObjectName(QStringLiteral("PopGrade"));
    QAction* alterar = PopGrade->addAction(s("Alterar dados"));
    alterar->setObjectName(QStringLiteral("AlterarDados1"));
    connect(alterar, &QAction::triggered, this, [this] { alteraDados(); });
    BtnImprimir = CriaBotao(this, "BtnImprimir", s("Imprimir"));
    PopImprimir = new QMenu(this);
    PopImprimir->setObjectName(QStringLiteral("PopImprimir"));
    QAction* normal = PopImprimir->addAction(s("Normal"));
    normal->setObjectName(QStringLiteral("Normal1"));
    QAction* detalhada = PopImprimir->addAction(s("Detalhada"));
    detalhada->setObjectName(QStringLiteral("Detalhada1"));
    connect(normal, &QAction::triggered, this, [this] { imprime(false); });
    connect(detalhada, &QAction::triggered, this, [this] { imprime(true); });
    BtnCSV = CriaBotao(this, "BtnCSV", s("Salvar em *.CSV"));
    BtnInstrucoes = cria<QToolButton>(this, "BtnInstrucoes");
    BtnInstrucoes->setText(s("Instruções"));
    BtnInstrucoes->setPopupMode(QToolButton::InstantPopup);
    auto* ajuda = new QMenu(BtnInstrucoes);
    ajuda->setObjectName(QStringLiteral("PopInstrucoes"));
    QMenu* passo = ajuda->addMenu(s("Manual passo-a-passo"));
    const bool bCheques = objectName() == QLatin1String("FrmNovoCtrChq");
    const QStringList topicos = !m_topicosAjuda.isEmpty()
                                    ? m_topicosAjuda
                                    : QStringList{bCheques ? s("Dar baixa em recebimento por cheque") : s("Dar baixa em recebimentos"),
                                                  s("Definir/Alterar data do lembrete do recebimento"),
                                                  bCheques ? s("Visualizar/Gerar/Imprimir relatório de recebimentos de cheques")
                                                           : s("Visualizar/Gerar/Imprimir relatório de recebimentos de cartões")};
    const QString pagina = !m_sPaginaAjuda.isEmpty() ? m_sPaginaAjuda
                                                     : (bCheques ? QStringLiteral("cheques") : QStringLiteral("cartoes"));
    const auto abre = [this](const QString& caminho, const QString& falha) {
        const QUrl url = Instalacao::PaginaDoSite(caminho);
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(falha, kAviso);
    };
    for (int i = 0; i < topicos.size(); ++i)
        passo->addAction(topicos[i], this, [abre, i, pagina] {
            abre(QStringLiteral("/passoapasso/%1.php?topico=%2").arg(pagina).arg(i + 1),
                 s("Não foi possível abrir o manual passo-a-passo."));
        });
    ajuda->addAction(s("Guia de referência"), this, [abre] {
        abre(QStringLiteral("/video-aula/video-aulas.asp"), s("Não foi possível abrir o browser(navegador) para assistir a videoaula."));
    });
    BtnInstrucoes->setMenu(ajuda);

    auto* topo = new QHBoxLayout;
    topo->addWidget(cliente, 2);
    topo->addWidget(filtro, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(Periodo);
    meio->addWidget(totais);
    meio->addStretch();
    auto* base = new QHBoxLayout;
    base->addWidget(BtnOpcoes);
    base->addStretch();
    base->addWidget(BtnInstrucoes);
    base->addWidget(BtnCSV);
    base->addWidget(BtnImprimir);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(pesquisa);
    lay->addLayout(meio);
    lay->addWidget(chkNumeros);
    lay->addWidget(DBGrid, 3);
    lay->addWidget(DBGridFatura, 1);
    lay->addWidget(DBGridItens, 1);
    lay->addLayout(base);
    resize(1000, 700);

    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCtrRecebimentos::Filtra);
    connect(chkNumeros, &QCheckBox::clicked, this, &TFrmCtrRecebimentos::Filtra);
    connect(BtnTodosCli, &QPushButton::clicked, this, [this] { DefineCliente(0); });
    connect(BtnLocCli, &QToolButton::clicked, this, [this] {
        if (const int iCodCli = BuscaClienteDoFiltro(m_p, this); iCodCli > 0)
            DefineCliente(iCodCli);
    });
    connect(BtnOpcoes, &QPushButton::clicked, this, [this] { PopOpcoes->popup(QCursor::pos()); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { PopImprimir->popup(QCursor::pos()); });
    connect(BtnCSV, &QPushButton::clicked, this, [this] {
        std::unique_ptr<QStandardItemModel> m = Exibidos();
        Texto::GeraCSV(*m, m_p.Mensagens(), this);
    });
    connect(DBGrid, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        PopGrade->popup(DBGrid->viewport()->mapToGlobal(p));
    });
    connect(DBGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const TColunaCtr* col = m_modelo->ColunaDe(i.column());
        if (!col || col->tipo != TTipoColunaCtr::Editavel)
            alteraDados();
    });
    connect(DBGrid, &QTableView::clicked, this, [this](const QModelIndex& i) {
        const TColunaCtr* col = m_modelo->ColunaDe(i.column());
        if (col && col->tipo == TTipoColunaCtr::Fatura)
            ExpandeFatura(i.row());
    });
    connect(DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrRecebimentos::Ordena);
    connect(DBGridFatura, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            ExpandeItens(i.row());
    });
    connect(m_modelo, &TModeloCtrRecebimentos::pedeAlteracao, this,
            [this](int linha, const QString& campo, const QVariant& v) { altera(linha, campo, v); });
    if (m_bGuardaNumeros)
        m_p.LigaStorage(this, {{QStringLiteral("chkNumeros"), QStringLiteral("tcheckbox"), QStringLiteral("Checked")},
                               {QString(), QStringLiteral("tform"), QStringLiteral("WindowState")}});
    else
        m_p.LigaStorage(this, {{QString(), QStringLiteral("tform"), QStringLiteral("WindowState")}});
}

void TFrmCtrRecebimentos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado)
        return;
    m_iniciado = true;
    Periodo->Inicia();
    inicia();
    Filtra();
}

void TFrmCtrRecebimentos::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

QList<int> TFrmCtrRecebimentos::codigosDaGrade() const
{
    QList<int> r;
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        r << m_modelo->Codigo(i);
    return r;
}

void TFrmCtrRecebimentos::mostraErro(const QString& sTexto)
{
    m_p.Mensagens().Erro(sTexto, QStringLiteral("ERRO"));
}

bool TFrmCtrRecebimentos::podeImprimir(bool bDetalhada, const QString& sVazia)
{
    Filtra();
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Informacao(sVazia, kAviso);
        return false;
    }
    if (!bDetalhada && chkNumeros->isChecked()) {
        m_p.Mensagens().Informacao(s("Para imprimir o número da OS/Venda, utilize a opção: DETALHADA."), kAviso);
        return false;
    }
    return true;
}

bool TFrmCtrRecebimentos::normaliza(TFiltroRecebimentos& f)
{
    return TCtrRecebimentos::Normaliza(f, m_p.Mensagens());
}

void TFrmCtrRecebimentos::statusClicado(QCheckBox* box, bool bMarcado)
{
    if (box == chkTodos) {
        if (bMarcado)
            for (QCheckBox* c : {chkBaixados, chkPendentes, chkVencidos})
                c->setChecked(true);
    } else if (!bMarcado) {
        chkTodos->setChecked(false);
    }
    Filtra();
}

void TFrmCtrRecebimentos::preencheFiltro(TFiltroRecebimentos& f) const
{
    f.iCodCli = iCodCliSel;
    f.bTodos = chkTodos->isChecked();
    f.bBaixados = chkBaixados->isChecked();
    f.bPendentes = chkPendentes->isChecked();
    f.bVencidos = chkVencidos->isChecked();
    f.bSemPeriodo = Periodo->SemPeriodo();
    f.bPorBomPara = RdbBomPara->isChecked();
    f.dIni = Periodo->Inicio();
    f.dFim = Periodo->Fim();
    f.bNumeros = chkNumeros->isChecked();
    f.sOrdem = sOrdem;
}

void TFrmCtrRecebimentos::Filtra()
{
    if (m_filtrando)
        return;
    m_filtrando = true;
    TFiltroRecebimentos f;
    preencheFiltro(f);
    if (normaliza(f)) {
        chkTodos->setChecked(f.bTodos);
        chkBaixados->setChecked(f.bBaixados);
        chkPendentes->setChecked(f.bPendentes);
        chkVencidos->setChecked(f.bVencidos);
    }
    m_modelo->Reinicia();
    m_modelo->marcados.clear();
    m_modelo->iUltimaMarca = -1;
    try {
        lista();
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    QList<QPair<const char*, const char*>> campos;
    for (const TColunaCtr& c : m_modelo->colunas)
        if (c.tipo != TTipoColunaCtr::Tarifa || m_modelo->Coluna(QString::fromLatin1(c.campo)) >= 0)
            if (QLatin1String(c.campo) != QLatin1String("NUMERO") || chkNumeros->isChecked())
                campos << qMakePair(c.campo, c.titulo);
    MostraCampos(DBGrid, campos);
    m_fatura->clear();
    m_itens->clear();
    m_faturas.clear();
    DBGridFatura->hide();
    DBGridItens->hide();
    m_filtrando = false;
}

void TFrmCtrRecebimentos::DefineCliente(int iCodCli)
{
    iCodCliSel = iCodCli > 0 ? iCodCli : 0;
    QString nome = s("TODOS");
    if (iCodCliSel > 0) {
        QSqlQuery q(m_p.DBAUTO());
        q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"));
        q.addBindValue(iCodCliSel);
        if (q.exec() && q.next())
            nome = q.value(0).toString().trimmed();
    }
    EdtCliente->setText(nome);
    Filtra();
}

void TFrmCtrRecebimentos::Ordena(int iColuna)
{
    const QString campo = m_modelo->record().fieldName(iColuna);
    sOrdem = m_ordenaveis.contains(campo) ? campo : QStringLiteral("CM_DAT_PGT");
    Filtra();
}

bool TFrmCtrRecebimentos::ExpandeFatura(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_modelo->rowCount())
        return false;
    try {
        TCtrMovCaixa c(m_p);
        m_fatura->clear();
        m_itens->clear();
        m_faturas.clear();
        DBGridItens->hide();
        m_fatura->setHorizontalHeaderLabels({s("Itens"), s("Nº Fatura"), s("Data"), s("Total R$"), s("Cliente")});
        for (const TFaturaMovCaixa& f : c.Fatura(m_modelo->Campo(iLinha, QStringLiteral("CM_COD_FATURA")).toInt())) {
            auto* total = new QStandardItem(f.iTotal.Texto());
            total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_fatura->appendRow({new QStandardItem(QStringLiteral("+ ") + QString::number(f.iCodFatura)), new QStandardItem(f.vNumero.toString()),
                                 new QStandardItem(f.dData.toString(QStringLiteral("dd/MM/yyyy"))), total, new QStandardItem(f.sNomeCli)});
            m_faturas << f.iCodFatura;
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
        return false;
    }
    DBGridFatura->show();
    return true;
}

void TFrmCtrRecebimentos::ExpandeItens(int iLinha)
{
    if (iLinha < 0 || iLinha >= m_faturas.size())
        return;
    try {
        TCtrMovCaixa c(m_p);
        m_itens->clear();
        m_itens->setHorizontalHeaderLabels({s("Tipo"), s("Informações"), s("Valor")});
        for (const TItemFaturaMovCaixa& it : c.ItensFatura(m_faturas[iLinha])) {
            auto* valor = new QStandardItem(it.iValor.Texto());
            valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_itens->appendRow({new QStandardItem(it.sTipoDoc), new QStandardItem(it.sInfoAdicional), valor});
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
        return;
    }
    DBGridItens->show();
}

std::unique_ptr<QStandardItemModel> TFrmCtrRecebimentos::Exibidos()
{
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    auto r = std::make_unique<QStandardItemModel>();
    QHeaderView* h = DBGrid->horizontalHeader();
    QList<int> colunas;
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        if (!DBGrid->isColumnHidden(c))
            colunas << c;
    }
    QStringList titulos;
    for (int c : colunas)
        titulos << m_modelo->headerData(c, Qt::Horizontal).toString();
    r->setHorizontalHeaderLabels(titulos);
    for (int l = 0; l < m_modelo->rowCount(); ++l) {
        QList<QStandardItem*> linha;
        for (int c : colunas) {
            const QModelIndex i = m_modelo->index(l, c);
            const QVariant marca = m_modelo->data(i, Qt::CheckStateRole);
            linha << new QStandardItem(marca.isValid() ? (marca.toInt() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"))
                                                       : m_modelo->data(i, Qt::DisplayRole).toString());
        }
        r->appendRow(linha);
    }
    return r;
}

int TFrmCtrRecebimentos::LinhaAtual() const
{
    if (m_modelo->rowCount() == 0)
        return -1;
    const QModelIndex i = DBGrid->currentIndex();
    return i.isValid() ? i.row() : 0;
}

int TFrmCtrRecebimentos::CodigoAtual() const
{
    const int l = LinhaAtual();
    return l < 0 ? -1 : m_modelo->Codigo(l);
}

void TFrmCtrRecebimentos::MarcasStatus(bool& bTodos, bool& bBaixados, bool& bPendentes, bool& bVencidos) const
{
    bTodos = chkTodos->isChecked();
    bBaixados = chkBaixados->isChecked();
    bPendentes = chkPendentes->isChecked();
    bVencidos = chkVencidos->isChecked();
}

QString TFrmCtrRecebimentos::TextoPeriodo() const
{
    if (Periodo->SemPeriodo())
        return QStringLiteral("Sem Filtro");
    return Periodo->Inicio().toString(QStringLiteral("dd/MM/yyyy")) + s(" à ") + Periodo->Fim().toString(QStringLiteral("dd/MM/yyyy"));
}

namespace {

// The account list, read again each time it drops.
class TComboContasCtr : public QComboBox {
public:
    explicit TComboContasCtr(QWidget* pai) : QComboBox(pai) {}
    std::function<void()> recarrega;
    void showPopup() override
    {
        if (recarrega)
            recarrega();
        QComboBox::showPopup();
    }
};

} // namespace

QComboBox* TFrmCtrRecebimentos::criaContas(QWidget* pai, const char* sNome, std::function<QStringList()> contas)
{
    auto* c = new TComboContasCtr(pai);
    c->setObjectName(QLatin1String(sNome));
    c->setMinimumContentsLength(20);
    c->recarrega = [this, c, contas = std::move(contas)] { recarregaContas(c, contas); };
    return c;
}

void TFrmCtrRecebimentos::recarregaContas(QComboBox* c, const std::function<QStringList()>& contas)
{
    const QString atual = c->currentIndex() > 0 ? c->currentText() : QString();
    QStringList nomes;
    try {
        nomes = contas();
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
    const QSignalBlocker bloqueio(c);
    c->clear();
    c->addItem(s("Todas"));
    c->addItems(nomes);
    const int i = atual.isEmpty() ? 0 : c->findText(atual);
    c->setCurrentIndex(i < 0 ? 0 : i);
    // The chosen account is gone (renamed or deleted at another station): the box says "Todas",
    // and the grid must not keep listing by the old name.
    if (i < 0)
        Filtra();
}

void TFrmCtrRecebimentos::alteraMarca(int iLinha, const QString& sCampo, const QVariant& valor,
                                      const std::function<bool(int, bool)>& baixa, const std::function<bool(int, bool)>& fluxo)
{
    const int iCodPgt = m_modelo->Codigo(iLinha);
    const bool bMarca = valor.toString() == QLatin1String("S");
    try {
        if (sCampo == QLatin1String("CM_BAX_PGT")) {
            if (baixa(iCodPgt, bMarca))
                Filtra();
        } else if (sCampo == QLatin1String("CM_LAN_FLX")) {
            if (fluxo(iCodPgt, bMarca))
                m_modelo->Mostra(iLinha, sCampo, valor);
        }
    } catch (const TErroBanco& e) {
        mostraErro(e.Mensagem());
    }
}

void TFrmCtrRecebimentos::alteraDadosPgt(const std::function<int(const QString&, const QList<QPair<const char*, QVariant>>&)>& abre,
                                         QList<QPair<const char*, QVariant>> paineis)
{
    if (m_modelo->rowCount() == 0) {
        m_p.Mensagens().Informacao(s("Nenhum recebimento selecionado."), kInformacao);
        return;
    }
    paineis.prepend({"iCodPgt", CodigoAtual()});
    abre(QStringLiteral("TFrmAltDadosPgt"), paineis);
    Filtra();
}
