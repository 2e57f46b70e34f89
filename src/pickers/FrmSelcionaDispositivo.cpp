#include "pickers/FrmSelcionaDispositivo.h"

#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_JANELA(TFrmSelcionaDispositivo);

namespace {
} // namespace

bool TSelecionaDispositivo::Seleciona(IMensagens& msg)
{
    if (m_iDisptv != -1)
        return true;
    msg.Aviso(s("Selecione um dispositivo antes de continuar."), s("Aviso"));
    return false;
}

TFrmSelcionaDispositivo::TFrmSelcionaDispositivo(TDMPrincipal& principal, QWidget* pai)
    : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmSelcionaDispositivo"));
    setWindowTitle(s("    SELECIONE O DISPOSITIVO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose, false);

    LblDispositivos = cria<QLabel>(this, "LblDispositivos");
    LblDispositivos->setText(s("DISPOSITIVOS LOCALIZADOS"));
    CmbDevices = cria<QComboBox>(this, "CmbDevices");
    CmbDevices->setMinimumContentsLength(30);
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("Selecionar"));
    ImgAjuda = cria<QPushButton>(this, "ImgAjuda");
    ImgAjuda->setText(QStringLiteral("?"));
    ImgAjuda->setFlat(true);
    ImgAjuda->setToolTip(s("Foram encontrados mais de um dispositivos\rde captura de video. Selecione o\r"
                           "dispositivo que deseja e clique no OK"));

    auto* linha = new QHBoxLayout;
    linha->addWidget(CmbDevices, 1);
    linha->addWidget(ImgAjuda);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnSelecionar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(LblDispositivos);
    l->addLayout(linha);
    l->addLayout(botoes);

    connect(CmbDevices, &QComboBox::activated, this, &TFrmSelcionaDispositivo::CmbDevicesSelect);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmSelcionaDispositivo::BtnSelecionarClick);
    connect(ImgAjuda, &QPushButton::clicked, this, &TFrmSelcionaDispositivo::ImgAjudaClick);
}

void TFrmSelcionaDispositivo::DefineDispositivos(const QStringList& nomes, int* iDisptv)
{
    CmbDevices->clear();
    CmbDevices->addItems(nomes);
    CmbDevices->setCurrentIndex(-1);
    m_iDisptv = iDisptv ? iDisptv : &m_iProprio;
}

void TFrmSelcionaDispositivo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TSelecionaDispositivo(*m_iDisptv).Inicia();
    // Brought to the front once more a second later: the camera's start can push it behind.
    TrazAFrenteDepois(this, 1000);
}

void TFrmSelcionaDispositivo::CmbDevicesSelect(int iIndice)
{
    TSelecionaDispositivo(*m_iDisptv).Escolhe(iIndice);
}

void TFrmSelcionaDispositivo::BtnSelecionarClick()
{
    if (!TSelecionaDispositivo(*m_iDisptv).Seleciona(m_p.Mensagens())) {
        CmbDevices->setFocus();
        return;
    }
    accept();
}

void TFrmSelcionaDispositivo::ImgAjudaClick()
{
    m_p.Mensagens().Informacao(ImgAjuda->toolTip(), s("Informação"));
}

int TFrmSelcionaDispositivo::Escolhe(TDMPrincipal& principal, QWidget* pai, const QStringList& nomes, const char* sModo)
{
    int iDisptv = -1;
    auto frm = std::make_unique<TFrmSelcionaDispositivo>(principal, pai);
    frm->setProperty(sModo, true);
    frm->DefineDispositivos(nomes, &iDisptv);
    if (frm->exec() != QDialog::Accepted)
        return -1;
    return iDisptv;
}
