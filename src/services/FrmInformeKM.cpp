#include "services/FrmInformeKM.h"

#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_JANELA(TFrmInformeKM);

namespace {
} // namespace

// ---- odometer ------------------------------------------------------------------------------

TOdometro::TOdometro(QWidget* parent) : QWidget(parent)
{
    LcdKm = cria<QLCDNumber>(this, "LcdKm");
    LcdKm->setDigitCount(7);
    LcdKm->setSegmentStyle(QLCDNumber::Flat);
    LcdMetros = cria<QLCDNumber>(this, "LcdMetros");
    LcdMetros->setDigitCount(1);
    LcdMetros->setSegmentStyle(QLCDNumber::Flat);
    QPalette vermelho = LcdMetros->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    LcdMetros->setPalette(vermelho);
    LcdMetros->display(0);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(LcdKm, 7);
    lay->addWidget(LcdMetros, 1);
    setMinimumSize(200, 36);
    Mostra(0);
}

void TOdometro::Mostra(double dValor)
{
    const QString km = QString::number(static_cast<qlonglong>(std::llround(dValor)));
    LcdKm->display(km);
    m_texto = km + QLatin1Char('0');
}

// ---- window --------------------------------------------------------------------------------

TFrmInformeKM::TFrmInformeKM(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_km(principal)
{
    setObjectName(s("FrmInformeKM"));
    setWindowTitle(s("INFORME A QUILOMETRAGEM"));
    // No close box: only "OK" leaves.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    EdtKmAtu = cria<QLineEdit>(this, "EdtKmAtu");
    // As long as the stored column, so a pasted text reaches "OK" whole and is told there.
    LimitaPelaColuna(EdtKmAtu, m_p.DBAUTO(), s("TAB_CAD_OS"), s("CM_KM_OS"), 20);
    OdoKmAtu = cria<TOdometro>(this, "OdoKmAtu");
    OdoKmUltOS = cria<TOdometro>(this, "OdoKmUltOS");
    OdoKmRodados = cria<TOdometro>(this, "OdoKmRodados");
    BtnOk = cria<QPushButton>(this, "BtnOk");
    BtnOk->setText(s("OK"));
    BtnOk->setAutoDefault(false);
    GrpImportante = cria<QGroupBox>(this, "GrpImportante");
    GrpImportante->setTitle(s("  IMPORTANTE"));
    auto* aviso = new QLabel(s("Informe somente a quilometragem inteira, ou seja, sem os metros. Ex: 15000.1 - informe apenas 15000"),
                             GrpImportante);
    aviso->setWordWrap(true);
    (new QVBoxLayout(GrpImportante))->addWidget(aviso);

    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(s("Quilometragem atual:"), this), 0, 0);
    grade->addWidget(EdtKmAtu, 0, 1);
    grade->addWidget(OdoKmAtu, 0, 2);
    grade->addWidget(new QLabel(s("Quilometragem da última OS:"), this), 1, 0);
    grade->addWidget(OdoKmUltOS, 1, 2);
    grade->addWidget(new QLabel(s("Quilometros rodados:"), this), 2, 0);
    grade->addWidget(OdoKmRodados, 2, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BtnOk);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addWidget(GrpImportante);
    lay->addLayout(botoes);

    connect(EdtKmAtu, &QLineEdit::textChanged, this, &TFrmInformeKM::EdtKmAtuChange);
    connect(EdtKmAtu, &QLineEdit::returnPressed, this, &TFrmInformeKM::BtnOkClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFrmInformeKM::BtnOkClick);
}

QString TFrmInformeKM::KmAtu() const
{
    return EdtKmAtu->text();
}

void TFrmInformeKM::DefineKmAtu(const QString& sKm)
{
    EdtKmAtu->setText(sKm);
}

void TFrmInformeKM::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_km.iCodOS = iCodOS;
    m_km.iCodCtrVec = iCodCtrVec;
    m_km.bOS = bOS;
    m_km.bOrcAvu = bOrcAvu;
    TentaCadastro(m_p, [this] { m_km.Carrega(EdtKmAtu->text()); });
    mostra();
    EdtKmAtu->setFocus();
    EdtKmAtu->selectAll();
}

void TFrmInformeKM::mostra()
{
    OdoKmAtu->Mostra(m_km.dKmAtu);
    OdoKmUltOS->Mostra(m_km.dKmUltOS);
    OdoKmRodados->Mostra(m_km.dKmRodados);
}

void TFrmInformeKM::EdtKmAtuChange()
{
    m_km.Recalcula(EdtKmAtu->text());
    mostra();
}

void TFrmInformeKM::BtnOkClick()
{
    bool fecha = false;
    TentaCadastro(m_p, [&] { fecha = m_km.Ok(EdtKmAtu->text()); });
    if (fecha)
        accept();
    else
        EdtKmAtu->setFocus();
}

void TFrmInformeKM::reject() {}

void TFrmInformeKM::closeEvent(QCloseEvent* e)
{
    // Alt+F4 and the like: the reading is confirmed by "OK" only.
    e->ignore();
    m_p.Mensagens().Aviso(s("Utilize o botão OK"), s("Aviso"));
}
