#pragma once
// "CADASTRO DE REPRESENTANTES DO CLIENTE": the representatives of the customer iCodCli, one in
// the edit panel (QryRep) and the list of the quick search (QryBuscaRep), with the photo
// (Fotos_Repre) and the fingerprint. The work is TRepresentantes' and TAcoesFoto's.
#include "customers/Representantes.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <memory>

class ICamera;
class ILeitorDigital;
class QComboBox;
class QGroupBox;
class TPainelFotoCli;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmCadUserCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    TFrmCadUserCli(TDMPrincipal& principal, QWidget* pai = nullptr, ICamera* camera = nullptr,
                   ILeitorDigital* leitor = nullptr);
    ~TFrmCadUserCli() override;

    int iCodCli = -1;

    // Whether the edit panel holds changes not yet saved (the dataset is editing or inserting).
    bool Editando() const { return m_bEditando; }
    // The representative in the edit panel (iCodRep -1 for a new one or none).
    TRepresentante Atual() const { return m_atual; }

    QLabel* LblExplicacao = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtCpf = nullptr;
    QLineEdit* EdtRg = nullptr;
    QLineEdit* EdtTel = nullptr;
    QLineEdit* EdtTelCel = nullptr;
    QComboBox* CmbOperadora = nullptr;
    QLineEdit* EdtRadio = nullptr;
    QLineEdit* EdtMail = nullptr;
    QLineEdit* EdtNasc = nullptr;
    QLineEdit* EdtDepto = nullptr;
    QLineEdit* EdtTime = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnExcluir = nullptr;
    QPushButton* BtnDigital = nullptr;
    TPainelFotoCli* PainelFoto = nullptr; // the photo box, its button "Capturar &Foto"
    QGroupBox* GrpBusca = nullptr; // "BUSCA RÁPIDA:"
    QRadioButton* RbNome = nullptr;
    QRadioButton* RbCpf = nullptr;
    QRadioButton* RbDepto = nullptr;
    QLineEdit* EdtBusca = nullptr;
    QTableView* GrdRep = nullptr;

public slots:
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnExcluirClick();
    void BtnDigitalClick();
    void EdtBuscaChange(const QString& sTexto);
    void GrdRepDblClick(const QModelIndex& indice);

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreQryRep(int iSoRep = -1);  // all of the customer's, or only that one
    void abreQryBuscaRep(const QString& sTexto);
    void mostra(const TRepresentante& r);
    TRepresentante lePainel() const;
    void defineEditando(bool b);
    bool salva();
    void cancela();

    TDMPrincipal& m_p;
    TRepresentantes reps() { return TRepresentantes(m_p, iCodCli); }
    ILeitorDigital* m_leitor;
    QList<TRepresentante> m_qryRep;
    QList<TRepresentante> m_qryBuscaRep;
    QStandardItemModel* m_modelo = nullptr;
    TRepresentante m_atual;
    bool m_bEditando = false;
    bool m_bMostrando = false;
    bool m_bAberto = false;
};
