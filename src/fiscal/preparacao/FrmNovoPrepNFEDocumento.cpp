// The NF-e window's commands on the document as a whole, and its "VALIDAÇÃO" page.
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


QWidget* TFrmNovoPrepNFE::montaValidacao()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* g = new QGroupBox(s("PROBLEMAS NO PREENCHIMENTO DA NF-e"), w);
    g->setObjectName(s("GrpValidacao"));
    auto* gl = new QVBoxLayout(g);
    GridValidacao = new QTableWidget(0, 3, g);
    GridValidacao->setObjectName(s("GridValidacao"));
    GridValidacao->setHorizontalHeaderLabels({s("ABA"), s("CAMPO"), s("VALIDAÇÃO")});
    GridValidacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridValidacao->horizontalHeader()->setStretchLastSection(true);
    GridValidacao->verticalHeader()->setVisible(false);
    gl->addWidget(GridValidacao);
    v->addWidget(g);
    return w;
}

void TFrmNovoPrepNFE::btnTransmitirDPECClick()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
}

void TFrmNovoPrepNFE::BtnExcluirNFEClick()
{
    m_p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
}
