#include "fiscal/nfe/preparacao/FrmBasePrepNFe.h"
#include "taxes/TransicaoTributos.h"

#include "core/Calendario.h"
#include "core/Dinheiro.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/ConfigNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/ComandosLinhasNFe.h"
#include "fiscal/nfe/preparacao/FrmCalculaCSOSN500.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/nfe/preparacao/NotaTransmissaoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/XmlNFeDocumento.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TFrmBasePrepNFe::TFrmBasePrepNFe(TDMPrincipal& principal, const QString& sDocumento, QWidget* parent)
    : QDialog(parent), m_p(principal), m_prep(std::make_unique<TPrepNFe>(principal)), m_sDocumento(sDocumento)
{
    m_prep->pJanela = this;
    // The rules the document's preparation and assembly read: a row of them the program cannot
    // use is told here, where the document is made, once per opening.
    const bool bNFCe = sDocumento == s("NFC-e");
    const QStringList regras = bNFCe ? QStringList{s("ibscbs.*"), s("nfce.*"), s("nfe.schemas.pacote"), s("nfe.cbenef.*"),
                                                   s("nfe.resptec.ufs"), TransicaoTributos::kPisCofinsExtintos,
                                                   s("cnpj.alfanumerico")}
                                     : QStringList{s("ibscbs.*"), s("piscofins.*"), TransicaoTributos::kIpiZero, s("nfe.*"),
                                                   s("icms.partilha.interestadual"), TRegrasICMSNFe::kRegraAlqImportados,
                                                   s("cnpj.alfanumerico")};
    Calendario::AvisaProblemas(m_p.Mensagens(), regras, s("a emissão de %1").arg(sDocumento));
}

TFrmBasePrepNFe::~TFrmBasePrepNFe() = default;

// ---- pages ----------------------------------------------------------------------------------

QLineEdit* TFrmBasePrepNFe::Leitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QPushButton* TFrmBasePrepNFe::Botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QComboBox* TFrmBasePrepNFe::comboCodigos(QWidget* pai, const char* nome, const QString& sColuna,
                                         const QList<QPair<int, QString>>& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItem(QString(), QVariant());
    for (const auto& [codigo, texto] : itens)
        c->addItem(texto, codigo);
    m_campos.append({sColuna,
                     [this, c, sColuna] {
                         const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         if (cab.Nulo(sColuna)) {
                             c->setCurrentIndex(0);
                             return;
                         }
                         const int iCodigo = cab.Inteiro(sColuna);
                         int i = c->findData(iCodigo);
                         // A code the list does not know is shown as it is, not lost.
                         if (i < 0) {
                             c->addItem(QString::number(iCodigo), iCodigo);
                             i = c->count() - 1;
                         }
                         c->setCurrentIndex(i);
                     },
                     [this, c, sColuna] {
                         TRegistroNFe& cab = m_prep->Documento().Cabecalho();
                         const QVariant v = c->currentData();
                         if (!v.isValid() ? !cab.Nulo(sColuna) : (cab.Nulo(sColuna) || cab.Inteiro(sColuna) != v.toInt()))
                             cab.Define(sColuna, v.isValid() ? v : QVariant());
                     }});
    ligaEdicao(c);
    return c;
}

QTableView* TFrmBasePrepNFe::gradeLinhas(QWidget* pai, bool bServico, TModeloLinhasPrepNFe*& modelo)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(bServico ? s("GridSvDanfe") : s("GridProdDanfe"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    modelo = new TModeloLinhasPrepNFe(bServico ? m_prep->Documento().Servicos() : m_prep->Documento().Produtos(), bServico, this);
    grade->setModel(modelo);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, bServico] { linhaAtual(bServico); });
    return grade;
}

void TFrmBasePrepNFe::ligaEdicao(QWidget* w)
{
    if (auto* e = qobject_cast<QDateEdit*>(w))
        connect(e, &QDateEdit::dateChanged, this, &TFrmBasePrepNFe::aoEditar);
    else if (auto* l = qobject_cast<QLineEdit*>(w))
        connect(l, &QLineEdit::textEdited, this, &TFrmBasePrepNFe::aoEditar);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        connect(c, &QComboBox::activated, this, &TFrmBasePrepNFe::aoEditar);
    else if (auto* k = qobject_cast<QCheckBox*>(w))
        connect(k, &QCheckBox::clicked, this, &TFrmBasePrepNFe::aoEditar);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        connect(m, &QPlainTextEdit::textChanged, this, &TFrmBasePrepNFe::aoEditar);
}

void TFrmBasePrepNFe::menuXml(QPushButton* botao)
{
    auto* menu = new QMenu(botao);
    Salvarcomo1 = menu->addAction(s("Salvar como..."));
    Salvarcomo1->setObjectName(s("Salvarcomo1"));
    EnviarparaZavor1 = menu->addAction(s("Enviar para ZAVOR"));
    EnviarparaZavor1->setObjectName(s("EnviarparaZavor1"));
    botao->setMenu(menu);
}

QHBoxLayout* TFrmBasePrepNFe::topoTotais(QWidget* pai)
{
    auto* topo = new QHBoxLayout;
    ChkCalcPadrao = new QCheckBox(s("Calcular totais automaticamente"), pai);
    ChkCalcPadrao->setObjectName(s("ChkCalcPadrao"));
    BtnRecalcular = Botao(pai, "BtnRecalcular", s("Recalcular"));
    topo->addWidget(ChkCalcPadrao);
    topo->addWidget(BtnRecalcular);
    topo->addStretch();
    return topo;
}

QHBoxLayout* TFrmBasePrepNFe::botoesPagamentos(QWidget* pai)
{
    BtnaddPgt = Botao(pai, "BtnaddPgt", s("Incluir Pagamento"));
    BtnSalvaPgt = Botao(pai, "BtnSalvaPgt", s("Salvar"));
    BtnExcluiPgt = Botao(pai, "BtnExcluiPgt", s("Excluir Selecionado"));
    BtnExcluiTodosPgts = Botao(pai, "BtnExcluiTodosPgts", s("Excluir todos"));
    auto* b = new QHBoxLayout;
    for (QPushButton* p : {BtnaddPgt, BtnSalvaPgt, BtnExcluiPgt, BtnExcluiTodosPgts})
        b->addWidget(p);
    b->addStretch();
    BtnSalvaPgt->setEnabled(false);
    return b;
}

TEditValor* TFrmBasePrepNFe::campoTotal(QWidget* pai, const char* coluna)
{
    auto* e = new TEditValor(pai);
    e->setObjectName(s("Edt") + QString::fromLatin1(coluna));
    e->setProperty("coluna", QString::fromLatin1(coluna));
    e->DefineFormato(2, true);
    return e;
}

QGroupBox* TFrmBasePrepNFe::grupoTotais(QWidget* pai, const QString& titulo, const char* nome,
                                        const QList<QPair<const char*, QString>>& totais, int porLinha,
                                        QList<TEditValor*>& campos)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* gl = new QGridLayout(g);
    int i = 0;
    for (const auto& [coluna, rotulo] : totais) {
        TEditValor* e = campoTotal(g, coluna);
        campos.append(e);
        auto* l = new QLabel(rotulo, g);
        l->setBuddy(e);
        gl->addWidget(l, i / porLinha, (i % porLinha) * 2);
        gl->addWidget(e, i / porLinha, (i % porLinha) * 2 + 1);
        ++i;
    }
    return g;
}

QGroupBox* TFrmBasePrepNFe::grupoTotaisReforma(QWidget* pai)
{
    QGroupBox* g = grupoTotais(pai, s("IBS / CBS (calculados na prévia e no envio)"), "GrpTotIbsCbs",
                               {{"CM_TOT_BC_IBSCBS", s("Base do IBS/CBS:")},
                                {"CM_TOT_IBS", s("Valor do IBS:")},
                                {"CM_TOT_CBS", s("Valor da CBS:")},
                                {"CM_TOT_NF_TOT", s("Total com IBS/CBS:")}},
                               2, EdtTotaisReforma);
    for (TEditValor* e : std::as_const(EdtTotaisReforma))
        e->setReadOnly(true);
    return g;
}

QGroupBox* TFrmBasePrepNFe::grupoValidacao(QWidget* pai)
{
    auto* g = new QGroupBox(s("PROBLEMAS NO PREENCHIMENTO DA %1").arg(m_sDocumento), pai);
    g->setObjectName(s("GrpValidacao"));
    auto* gl = new QVBoxLayout(g);
    GridValidacao = new QTableWidget(0, 3, g);
    GridValidacao->setObjectName(s("GridValidacao"));
    GridValidacao->setHorizontalHeaderLabels({s("ABA"), s("CAMPO"), s("VALIDAÇÃO")});
    GridValidacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridValidacao->horizontalHeader()->setStretchLastSection(true);
    GridValidacao->verticalHeader()->setVisible(false);
    gl->addWidget(GridValidacao);
    return g;
}

// ---- the document ---------------------------------------------------------------------------

void TFrmBasePrepNFe::colheCabecalho()
{
    for (const TCampoCabecalho& c : std::as_const(m_campos))
        c.colhe();
    TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const QString sCalc = ChkCalcPadrao->isChecked() ? s("S") : s("N");
    if (cab.Texto(s("CM_CALC_PADRAO")).trimmed() != sCalc)
        cab.Define(s("CM_CALC_PADRAO"), sCalc);
    if (!ChkCalcPadrao->isChecked())
        for (TEditValor* e : std::as_const(EdtTotais)) {
            double d = 0;
            const QString sColuna = e->property("coluna").toString();
            // Only a total typed to another cent: the header is not changed by reading it back.
            if (e->LeValor(d) && TCentavos::DeReais(d) != cab.Centavos(sColuna))
                cab.DefineNumero(sColuna, d);
        }
}

void TFrmBasePrepNFe::aoEditar()
{
    if (m_bMostrando)
        return;
    if (!m_bEditando) {
        if (!m_prep->PodeEditar()) {
            // Refused: the pages show the rows as they are, the keystroke undone.
            m_prep->Documento().Cabecalho().Desfaz();
            MostraDocumento();
            return;
        }
        m_bEditando = true;
    }
    AtualizaSalvar();
}

bool TFrmBasePrepNFe::haAlteracoes()
{
    TDocumentoNFe& doc = m_prep->Documento();
    if (doc.CodDanfe() <= 0)
        return false;
    if (doc.Cabecalho().Alterado())
        return true;
    for (const TRegistroNFe& l : doc.Produtos())
        if (l.Alterado())
            return true;
    for (const TRegistroNFe& l : doc.Servicos())
        if (l.Alterado())
            return true;
    return listasPendentes();
}

void TFrmBasePrepNFe::AtualizaSalvar()
{
    // What the pages hold counts as typed, not only what reached the rows.
    colheCampos();
    BtnSalvar->setEnabled(haAlteracoes());
}

bool TFrmBasePrepNFe::PedeSalvar()
{
    colheCampos();
    if (!haAlteracoes())
        return true;
    if (!m_p.Mensagens().Pergunta(
            s("Para utilizar essa função é preciso salvar as alterações na %1. Deseja salvar agora?").arg(m_sDocumento), kPergunta))
        return false;
    return salva();
}

bool TFrmBasePrepNFe::salva()
{
    colheCampos();
    if (!haAlteracoes())
        return true;
    if (!m_prep->PodeEditar()) {
        recarrega();
        return false;
    }
    try {
        // The header, every changed line and the lists, all or none.
        TUnitOfWork uow(m_prep->Db());
        if (!gravaDocumento())
            return false;
        uow.Confirma();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(s("Não foi possível salvar o registro. Tente novamente.\n") + erro.Mensagem(), kAviso);
        recarrega();
        return false;
    }
    m_bEditando = false;
    MostraDocumento();
    MostraProximoNumero();
    return true;
}

void TFrmBasePrepNFe::gravaLinhas()
{
    TDocumentoNFe& doc = m_prep->Documento();
    for (TRegistroNFe& l : doc.Produtos())
        if (l.Alterado())
            m_prep->GravaProduto(l);
    for (TRegistroNFe& l : doc.Servicos())
        if (l.Alterado())
            m_prep->GravaServico(l);
}

void TFrmBasePrepNFe::recarrega()
{
    m_bEditando = false;
    const int iCod = m_prep->Documento().CodDanfe();
    if (iCod > 0)
        m_prep->Abre(iCod);
    mostraRelido();
}

bool TFrmBasePrepNFe::executaComando(const std::function<void()>& acao, const QString& sFalha)
{
    try {
        // What a command writes and the totals that follow it, together.
        TUnitOfWork uow(m_prep->Db());
        acao();
        uow.Confirma();
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Aviso(sFalha + s("\n") + erro.Mensagem(), kAviso);
        // The pages show what the database kept.
        recarrega();
        return false;
    }
    return true;
}

bool TFrmBasePrepNFe::calculaTotais(const std::function<bool()>& calcula)
{
    if (m_prep->Documento().CodDanfe() <= 0)
        return false;
    // What is typed in the totals counts.
    colheCampos();
    bool bFeito = false;
    if (!executaComando([&] { bFeito = calcula(); }, s("Não foi possível calcular os totais da %1.").arg(m_sDocumento))
        || !bFeito)
        return false;
    // The totals saved the header with them.
    m_bEditando = false;
    MostraDocumento();
    return true;
}

void TFrmBasePrepNFe::mostraTotais()
{
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const bool bAuto = cab.Texto(s("CM_CALC_PADRAO")).trimmed() == s("S");
    const bool bAntes = m_bMostrando;
    m_bMostrando = true;
    ChkCalcPadrao->setChecked(bAuto);
    // PIS and COFINS are gone from the document's day on: their totals are not shown.
    const bool bSemPisCofins = TransicaoTributos::PisCofinsExtintos(cab.Valor(s("CM_DAT_EMI")).toDate(),
                                                                    m_prep->Documento().NFCe() ? s("NFCe") : s("NFe"));
    for (TEditValor* e : std::as_const(EdtTotais)) {
        e->DefineValor(cab.Numero(e->property("coluna").toString()));
        // Automatic totals follow the lines; the others are typed.
        e->setReadOnly(bAuto);
        const QString coluna = e->property("coluna").toString();
        if (coluna == s("CM_VAL_PIS") || coluna == s("CM_VAL_COFINS")) {
            e->setHidden(bSemPisCofins);
            if (e->parentWidget())
                for (QLabel* l : e->parentWidget()->findChildren<QLabel*>())
                    if (l->buddy() == e)
                        l->setHidden(bSemPisCofins);
        }
    }
    for (TEditValor* e : std::as_const(EdtTotaisReforma))
        e->DefineValor(cab.Numero(e->property("coluna").toString()));
    m_bMostrando = bAntes;
}

void TFrmBasePrepNFe::recalcula()
{
    bool bRecusado = false;
    calculaTotais([&] {
        const TTotaisNFe::TRecalculo r = m_prep->Totais().Recalcular();
        bRecusado = r == TTotaisNFe::TRecalculo::Recusado;
        return r == TTotaisNFe::TRecalculo::Feito;
    });
    if (bRecusado)
        recarrega();
}

bool TFrmBasePrepNFe::liberaTotaisDigitados()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !ChkCalcPadrao->isChecked())
        return true;
    if (!m_p.Mensagens().Pergunta(s("Para alterar esse valor é necessário desmarcar a opção: RECÁLCULO AUTOMÁTICO.\rDeseja "
                                    "desmarcar a opção?"),
                                  kPergunta))
        return false;
    aoEditar();
    if (!m_bEditando)
        return false;
    // Typed totals from now on: the header keeps what the user types.
    ChkCalcPadrao->setChecked(false);
    m_prep->Documento().Cabecalho().Define(s("CM_CALC_PADRAO"), s("N"));
    for (TEditValor* e : std::as_const(EdtTotais))
        e->setReadOnly(false);
    AtualizaSalvar();
    return true;
}

void TFrmBasePrepNFe::mostraValidacao(const TGradeValidacaoNFe& linhas)
{
    GridValidacao->setRowCount(0);
    for (const TLinhaValidacaoNFe& l : linhas) {
        const int iLinha = GridValidacao->rowCount();
        GridValidacao->insertRow(iLinha);
        GridValidacao->setItem(iLinha, 0, new QTableWidgetItem(l.sAba));
        GridValidacao->setItem(iLinha, 1, new QTableWidgetItem(l.sCampo));
        GridValidacao->setItem(iLinha, 2, new QTableWidgetItem(l.sDescr));
    }
}

void TFrmBasePrepNFe::MostraProximoNumero()
{
    if (m_prep->Documento().CodDanfe() <= 0) {
        EdtProxNumNF->clear();
        return;
    }
    const TRegistroNFe& cab = m_prep->Documento().Cabecalho();
    const qint64 n = NumeracaoNFe::Proximo(m_p.DBAUTO(), cab.Texto(s("CM_MOD_ELO")), cab.Texto(s("CM_SER_IE")),
                                           AmbienteConfigNFe(m_prep->Db()));
    EdtProxNumNF->setText(n > 0 ? QString::number(n) : QString());
}

// ---- the lines ------------------------------------------------------------------------------

TRegistroNFe* TFrmBasePrepNFe::linhaCorrente(bool bServico)
{
    QTableView* grade = bServico ? GridSvDanfe : GridProdDanfe;
    if (!grade)
        return nullptr; // a lines' page made on first showing, not made yet: no line is shown
    std::vector<TRegistroNFe>& linhas = bServico ? m_prep->Documento().Servicos() : m_prep->Documento().Produtos();
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid() || i.row() >= static_cast<int>(linhas.size()))
        return nullptr;
    return &linhas[static_cast<size_t>(i.row())];
}

void TFrmBasePrepNFe::linhaAtual(bool bServico)
{
    TRegistroNFe* linha = linhaCorrente(bServico);
    if (linha && !bServico) {
        // What the line was before it is edited, for the recompute after a change of situation.
        m_prep->sRegTriAnt = linha->Texto(s("CM_REG_TRI")).trimmed();
        m_prep->sICMSAnt = TPrepNFe::SituTribICMS(*linha);
    }
    if (bServico) {
        PaginaImpostosSv->MostraLinha(linha);
    } else {
        PaginaICMS->MostraLinha(linha);
        // A window may make a product line's tax pages the first time they are shown.
        if (PaginaImpostosProd)
            PaginaImpostosProd->MostraLinha(linha);
    }
}

void TFrmBasePrepNFe::atualizaGrade(bool bServico, int iLinha)
{
    QTableView* grade = bServico ? GridSvDanfe : GridProdDanfe;
    TModeloLinhasPrepNFe* modelo = bServico ? m_modeloSv : m_modeloProd;
    if (!grade || !modelo)
        return; // filled as it is made
    modelo->Atualiza();
    const int iLinhas = modelo->rowCount();
    if (iLinhas > 0)
        grade->selectRow(std::clamp(iLinha, 0, iLinhas - 1));
    // The pages show the row now in the list (the old ones are gone with a reload).
    linhaAtual(bServico);
}

bool TFrmBasePrepNFe::gravaLinha(bool bServico, TRegistroNFe& linha)
{
    if (!m_bEditando && !m_prep->PodeEditar()) {
        linha.Desfaz();
        return true;
    }
    m_bEditando = true;
    return executaComando([&] {
        if (bServico)
            m_prep->GravaServico(linha);
        else
            m_prep->GravaProduto(linha);
    });
}

void TFrmBasePrepNFe::LinhaAlterada(bool bServico)
{
    TRegistroNFe* linha = linhaCorrente(bServico);
    if (!linha || m_bMostrando)
        return;
    const int iLinha = (bServico ? GridSvDanfe : GridProdDanfe)->currentIndex().row();
    if (!gravaLinha(bServico, *linha))
        return;
    atualizaGrade(bServico, iLinha);
    mostraTotais();
    AtualizaSalvar();
}

void TFrmBasePrepNFe::removeLinha(bool bServico)
{
    TRegistroNFe* l = linhaCorrente(bServico);
    if (!l) {
        m_p.Mensagens().Aviso(bServico ? s("Nenhum serviço selecionado para ser removido da %1.").arg(m_sDocumento)
                                       : s("Nenhum produto selecionado para ser removido da %1.").arg(m_sDocumento),
                              kAviso);
        return;
    }
    if (!m_prep->PodeEditar())
        return;
    const QString sDescricao = l->Texto(s("CM_DES_PROD")).trimmed();
    if (!m_p.Mensagens().Pergunta(bServico ? s("Deseja remover o serviço (%1) da %2?").arg(sDescricao, m_sDocumento)
                                           : s("Deseja remover o produto (%1) da %2?").arg(sDescricao, m_sDocumento),
                                  kPergunta))
        return;
    const int iLinha = (bServico ? GridSvDanfe : GridProdDanfe)->currentIndex().row();
    const int iChave = l->Chave();
    if (!executaComando([&] { ComandosLinhasNFe::RemoveLinha(*m_prep, bServico ? kLinhaServico : kLinhaProduto, iChave); }))
        return;
    // The payments gave up the line's share: their grid shows them again (rows being typed stay).
    if (!listasPendentes())
        mostraRelido();
    atualizaGrade(bServico, iLinha);
    mostraTotais();
    AtualizaSalvar();
    m_p.Mensagens().Aviso(bServico ? s("O serviço foi removido com sucesso da %1.").arg(m_sDocumento)
                                   : s("O produto foi removido com sucesso da %1.").arg(m_sDocumento),
                          kAviso);
}

void TFrmBasePrepNFe::carregaCest()
{
    TRegistroNFe* l = linhaCorrente(false);
    if (!l)
        return;
    const QString sNCM = l->Texto(s("CM_NCM")).trimmed();
    if (sNCM.isEmpty()) {
        m_p.Mensagens().Aviso(s("Preencha o: NCM - antes de usar essa função!"), kAviso);
        return;
    }
    if (!m_prep->PodeEditar())
        return;
    if (!m_p.DM1)
        m_p.DM1 = new TFrmQuerys1(m_p, &m_p);
    // The user may pick among several codes of the NCM here.
    const bool bEscolhia = m_p.DM1->bEscolhe;
    m_p.DM1->bEscolhe = true;
    QString sCest;
    {
        const auto volta = qScopeGuard([&] { m_p.DM1->bEscolhe = bEscolhia; });
        sCest = m_p.DM1->DevolveCest(sNCM).trimmed();
    }
    // Nothing found keeps the code the line has.
    if (sCest.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum CEST encontrado para o NCM definido!"), kAviso);
        return;
    }
    l->Define(s("CM_CEST"), sCest);
    LinhaAlterada(false);
}

void TFrmBasePrepNFe::calculaCSOSN500()
{
    TRegistroNFe* l = linhaCorrente(false);
    if (!l || !m_prep->PodeEditar())
        return;
    const TCentavos vProduto = l->Centavos(s("CM_VAL_TOT")) + l->Centavos(s("CM_TOT_FRETE"));
    Janelas::Propriedades props{{"dValorProd", vProduto.Reais()}};
    if (m_prep->bNFCe)
        props.append({"bNFCE", true});
    std::unique_ptr<QDialog> d = Janelas::CriaModal(s("TFrmCalculaCSOSN500"), m_p, this, props);
    auto* calculo = qobject_cast<TFrmCalculaCSOSN500*>(d.get());
    if (!calculo)
        return;
    calculo->pLinha = l;
    if (l->Texto(s("CM_REG_TRI")).trimmed() == s("N"))
        calculo->setWindowTitle(s("CALCULO ICMS ST"));
    m_p.AlphaBlend(this, true);
    const int r = calculo->exec();
    m_p.AlphaBlend(this, false);
    // "Concluir" wrote the two figures into the line: it is saved as any change of its pages.
    if (r == QDialog::Accepted)
        LinhaAlterada(false);
}

void TFrmBasePrepNFe::salvaXmlComo()
{
    if (m_prep->Documento().CodDanfe() <= 0 || !PedeSalvar())
        return;
    QFileDialog SaveDialog1(this, s("Selecione onde salvar o arquivo"));
    SaveDialog1.setObjectName(s("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setNameFilter(s("Arquivo da %1 (*.xml)").arg(m_sDocumento));
    SaveDialog1.setDefaultSuffix(s("xml"));
    SaveDialog1.setOption(QFileDialog::DontConfirmOverwrite); // the question is ours
    // "XML_NFE", "XML_NFCE"
    SaveDialog1.selectFile(s("XML_") + QString(m_sDocumento).remove(QLatin1Char('-')).toUpper());
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
        return;
    TXmlNFeDocumento(*m_prep, moduloDocumento()).SalvaComo(SaveDialog1.selectedFiles().constFirst());
}

// ---- transmission and module ----------------------------------------------------------------

bool TFrmBasePrepNFe::notaTransmissao(const QString& sTexto, int iMs, bool bCancelavel)
{
    if (!m_nota)
        m_nota = std::make_unique<TNotaTransmissaoNFe>(m_p, this);
    return m_nota->Mostra(sTexto, iMs, bCancelavel);
}

void TFrmBasePrepNFe::fechaNotaTransmissao()
{
    if (m_nota)
        m_nota->Fecha();
    else
        QCoreApplication::processEvents();
}

void TFrmBasePrepNFe::liberaModulo()
{
    soltaTransmissao();
    // Only the module this window made: another window may have made its own since.
    if (m_modulo && FrmNovoModuloNFE == m_modulo)
        LiberaModuloNFE();
    m_modulo = nullptr;
}
