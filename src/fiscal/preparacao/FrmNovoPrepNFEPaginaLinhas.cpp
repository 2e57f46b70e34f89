// The NF-e window's "PRODUTOS" and "SERVIÇOS" pages.
#include "fiscal/preparacao/FrmNovoPrepNFE.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "fiscal/preparacao/FrmNovoPrepNFELinhas.h"
#include "fiscal/preparacao/FrmPaginaICMSNFe.h"
#include "fiscal/preparacao/FrmPaginasImpostosNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "shell/modulo/Janelas.h"
#include "shell/telas/Editores.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>


QWidget* TFrmNovoPrepNFE::montaLinhas(bool bServico)
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* grade = new QTableView(w);
    grade->setObjectName(bServico ? s("GridSvDanfe") : s("GridProdDanfe"));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setVisible(false);
    auto* modelo = new TModeloLinhasPrepNFe(bServico ? m_prep->Documento().Servicos() : m_prep->Documento().Produtos(), bServico, this);
    grade->setModel(modelo);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, bServico] { linhaAtual(bServico); });
    v->addWidget(grade, 2);

    // The line's own pages (its taxes), showing the current line; a change there posts it.
    auto* paginas = new QTabWidget(w);
    paginas->setObjectName(bServico ? s("PageLinhaSv") : s("PageLinhaProd"));
    if (!bServico) {
        PaginaICMS = new TPaginaICMSNFe(*m_prep, paginas);
        PaginaICMS->setObjectName(s("PaginaICMS"));
        paginas->addTab(PaginaICMS, s("ICMS"));
        connect(PaginaICMS, &TPaginaICMSNFe::LinhaAlterada, this, [this] { LinhaAlterada(false); });
    }
    auto* impostos = new TPaginasImpostosNFe(*m_prep, bServico, paginas);
    impostos->setObjectName(bServico ? s("PaginaImpostosSv") : s("PaginaImpostosProd"));
    paginas->addTab(impostos, s("IMPOSTOS"));
    connect(impostos, &TPaginasImpostosNFe::LinhaAlterada, this, [this, bServico] { LinhaAlterada(bServico); });
    (bServico ? PaginaImpostosSv : PaginaImpostosProd) = impostos;
    v->addWidget(paginas, 3);

    if (bServico) {
        GridSvDanfe = grade;
        m_modeloSv = modelo;
        PageLinhaSv = paginas;
        return w;
    }
    GridProdDanfe = grade;
    m_modeloProd = modelo;
    PageLinhaProd = paginas;

    GrpPreenchimentoRapido = new QGroupBox(s("PREENCHIMENTO RÁPIDO DOS DADOS DOS PRODUTOS"), w);
    GrpPreenchimentoRapido->setObjectName(s("GrpPreenchimentoRapido"));
    auto* r = new QVBoxLayout(GrpPreenchimentoRapido);
    auto* cfop = new QHBoxLayout;
    cfop->addWidget(new QLabel(s("Definir todos com CFOP:"), GrpPreenchimentoRapido));
    EdtCFOPTodos = new QLineEdit(GrpPreenchimentoRapido);
    EdtCFOPTodos->setObjectName(s("EdtCFOPTodos"));
    EdtCFOPTodos->setMaxLength(4);
    cfop->addWidget(EdtCFOPTodos);
    BtnCFOPTodos = Botao(GrpPreenchimentoRapido, "BtnCFOPTodos", s("Aplicar"));
    cfop->addWidget(BtnCFOPTodos);
    cfop->addStretch();
    r->addLayout(cfop);
    const auto codigos = [&](QGroupBox*& g, const char* nomeGrupo, const QString& titulo, const QString& rotulo, QComboBox*& cmb,
                             const char* nomeCmb, QPushButton*& btn, const char* nomeBtn) {
        g = new QGroupBox(titulo, GrpPreenchimentoRapido);
        g->setObjectName(QString::fromLatin1(nomeGrupo));
        auto* gl = new QHBoxLayout(g);
        gl->addWidget(new QLabel(rotulo, g));
        cmb = new QComboBox(g);
        cmb->setObjectName(QString::fromLatin1(nomeCmb));
        gl->addWidget(cmb, 1);
        btn = Botao(g, nomeBtn, s("Aplicar"));
        gl->addWidget(btn);
        r->addWidget(g);
    };
    codigos(GrpCSTNormal, "GrpCSTNormal", s("CST PARA OPTANTES DO REGIME NORMAL"), s("Definir todos com CST:"), CmbCSTTodos,
            "CmbCSTTodos", BtnCSTTodos, "BtnCSTTodos");
    codigos(GrpCSOSNSimples, "GrpCSOSNSimples", s("CSOSN PARA OPTANTES DO SIMPLES NACIONAL"), s("Definir todos com CSOSN:"),
            CmbCSOSNTodos, "CmbCSOSNTodos", BtnCSOSNTodos, "BtnCSOSNTodos");
    connect(BtnCFOPTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCFOPTodosClick);
    connect(BtnCSTTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSTTodosClick);
    connect(BtnCSOSNTodos, &QPushButton::clicked, this, &TFrmNovoPrepNFE::BtnCSOSNTodosClick);
    v->addWidget(GrpPreenchimentoRapido);
    return w;
}
