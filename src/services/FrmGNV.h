#pragma once
// "GNV": the natural-gas conversion records (Gnv.h), one at a time, with their prints
// (GnvImpressoes.h) and the verification check list (TFrmListVerifc). Opened by the launcher's
// "GNV" (GnvAbertura.cpp), which decides the record it shows or starts a new one with.
#include "context/ClienteEscolhido.h"
#include "services/Gnv.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TDMPrincipal;

class TFrmGNV : public QDialog {
    Q_OBJECT
public:
    TFrmGNV(TDMPrincipal& principal, QWidget* parent = nullptr);

    enum class TEstado { Navegando, Editando, Inserindo };
    TEstado Estado() const { return m_estado; }
    const TFichaGnv& Ficha() const { return m_ficha; }
    int CodigoMostrado() const { return m_ficha.value(QStringLiteral("CM_COD_GNV")).toInt(); }
    int iMaxCod = 0;
    bool bCliente = false;

    // Shows the record of that key (an empty window when there is none).
    void AbreChave(int iCodGnv);
    // Starts a new record for that customer and vehicle (CM_COD_CTR), from the browse state; false
    // when none was started.
    bool InsereNovo(int iCodCli, int iCodCtr);

    // ---- controls ----
    QLineEdit* EdtCliente = nullptr;
    QLineEdit* EdtVeiculo = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    QLineEdit* EdtNumGnv = nullptr;
    QToolButton* ImgInfo = nullptr;
    QRadioButton* RbIni = nullptr;
    QRadioButton* RbPer = nullptr;
    QRadioButton* RbHomo = nullptr;
    QRadioButton* RbRestr = nullptr;
    QRadioButton* RbNhom = nullptr;
    QCheckBox* ChkIns = nullptr;
    QCheckBox* ChkSub = nullptr;
    QCheckBox* ChkMan = nullptr;
    QCheckBox* ChkCliente = nullptr;
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnInsert = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnAtualizar = nullptr;
    QPushButton* BtnRelMensal = nullptr;
    QPushButton* BtnComprovante = nullptr;
    QPushButton* BtnRelTec = nullptr;
    QPushButton* BtnAtestado = nullptr;
    QPushButton* BtnRecebDoc = nullptr;
    QPushButton* BtnCSVFrente = nullptr;
    QPushButton* BtnCSVVerso = nullptr;
    QPushButton* BtnListVerifc = nullptr;
    QFrame* PnlItem31 = nullptr;
    QPlainTextEdit* MemItem31 = nullptr;
    QPushButton* BtnFechaItem31 = nullptr;
    // The record's editors by column.
    QWidget* Editor(const QString& sColuna) const { return m_editores.value(sColuna); }

public slots:
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnInsertClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnAtualizarClick();
    void ChkClienteClick();
    void AtualizaVeiculoClick();
    void BtnAtestadoClick();
    void BtnRelTecClick();
    void BtnRecebDocClick();
    void BtnComprovanteClick();
    void BtnCSVFrenteClick();
    void BtnCSVVersoClick();
    void BtnRelMensalClick();
    void BtnListVerifcClick();

protected:
    void closeEvent(class QCloseEvent* e) override;
    void keyPressEvent(class QKeyEvent* e) override;
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    void montaDados(class QTabWidget* abas);
    QLineEdit* texto(QWidget* pai, const QString& sColuna, int iMax = 0);
    QLineEdit* data(QWidget* pai, const QString& sColuna);
    QComboBox* combustivel(QWidget* pai, const QString& sColuna, const QList<TGnv::TCombustivel>& lista);
    void mostra();
    void botoes();
    bool leEditores();
    void alterou();
    void radio(const char* coluna, const char* valor);
    void tipo(QCheckBox* caixa, const char* valor);
    // A record being typed asks to be saved first; false when it must stay as it is.
    bool confirmaPendente();
    bool salva();
    void cancela();
    // The customer and vehicle picker, positioned on that customer when above 0: the choice
    // confirmed, nothing when it was closed without one.
    std::optional<TClienteEscolhido> seleciona(int iCodCli);
    bool podeImprimir(const QString& sAviso);

    TDMPrincipal& m_p;
    TGnv m_gnv;
    TFichaGnv m_ficha;
    TEstado m_estado = TEstado::Navegando;
    bool m_carregando = false;
    QList<int> m_doCliente; // customer view: the customer's keys
    QHash<QString, QWidget*> m_editores;
    QList<QLineEdit*> m_datas;
};
