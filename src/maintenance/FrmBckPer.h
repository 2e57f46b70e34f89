#pragma once
// "CONFIGURAÇÕES DE BACKUP PERIÓDICO": the periodic jobs' settings, their test and run, and the
// backup history.
#include "maintenance/BckPer.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QStandardItemModel;
class TCampoAutoridade;
class TDMPrincipal;

class TFrmNovoBckPer : public QDialog {
    Q_OBJECT
public:
    TFrmNovoBckPer(TDMPrincipal& principal, QWidget* parent = nullptr);
    QTabWidget* PageControl;
    QCheckBox *ChkBckPer, *ChkPorEmail, *ChkBckFtp, *ChkBckCdb, *ChkCdbFtp;
    QLineEdit *EdtDest, *EdtMail, *EdtDestCdb, *EdtFtp, *EdtFtpUser, *EdtFtpSenha, *EdtFtpDir;
    QSpinBox *EdtDias, *EdtDiasCdb, *EdtFtpPorta;
    QPushButton *cxButton1, *cxButton2, *cxButton3, *cxButton6, *cxButton7, *cxButton8;
    QTableView* GradeHistorico;
    TCampoAutoridade* CampoFtpCA = nullptr; // the installation's Ftp/CA
    bool bAlterado = false;
    // Opens a folder in the system's file manager; true when it could. Tests answer here.
    std::function<bool(const QString& sPasta)> AbrePasta;
    // The backup run the window starts (the main window's FazBackup), replaceable by a test.
    void cxButton3Click(); // "Salvar configurações"
    void cxButton1Click(); // "Testar Conexão com FTP"
    void cxButton2Click(); // "Executar backup periódico agora"
    void cxButton6Click(); // "Executar cópia de CDB agora"
    void cxButton7Click(); // "Abrir pasta"
    void cxButton8Click(); // "Informações do backup"
    void CarregaHistorico();
    TBckPer Campos() const;

private:
    void mostra(const TBckPer& c);
    TDMPrincipal& m_p;
    TBckPer m_lido;
    QStandardItemModel* m_hist;
};
