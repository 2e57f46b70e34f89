#pragma once
// The backup and restore windows: the run ("Fazendo Backup"), the restore ("Restaurando
// Backup"), the user's window "Backup" and the comparison before a restore.
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QStandardItemModel;
class QTimer;
class TDMPrincipal;
class TContagemAtual;

// One backup run: the caller sets the fields, shows it modally; its timer starts the run.
class TFrmFazBackup : public QDialog {
    Q_OBJECT
public:
    TFrmFazBackup(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sDestino;
    QString sTipo = QStringLiteral("MANUAL");
    bool bPeriodico = false;
    bool bAtualizando = false;
    bool bEnviodebackup = false;
    bool bZipa = true;
    bool bOk = false;      // the container reached its destination
    QString sErro;         // why not
    QTimer* TimerInicia;
    QLabel* LblEtapa;
    QProgressBar* Progress;
    void CriaBackup(const QString& destino, bool zipa);

private:
    TDMPrincipal& m_p;
};

// The main window's FazBackup: the kind's destination, the run window shown modally. In
// embedded mode a MANUAL, AUTO or PERIODICO backup ends the program ("Backup concluído com
// sucesso. Sistema será finalizado."). True when the backup reached its destination.
bool FazBackup(TDMPrincipal& principal, QWidget* pai, const QString& sTipo, const QString& sDestino,
               bool bEnviodebackup = false, QString* sFeito = nullptr);

// The restore run: the backup restored, checked and swapped in; the program ends after it.
class TFrmAuxRestore : public QDialog {
    Q_OBJECT
public:
    TFrmAuxRestore(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sBackup;
    QString sInfoBck;
    bool bOk = false;
    QTimer* TimerInicia;
    QLabel* LblEtapa;
    QProgressBar* Progress;
    void RestauraBackup(const QString& backup);

private:
    TDMPrincipal& m_p;
};

// The main window's RestauraBck.
bool RestauraBck(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo, const QString& sInfoBck);
// RestauraBck, then the restore's line in Log.Txt when it went through.
bool RestauraERegistra(TDMPrincipal& principal, QWidget* pai, const QString& sArquivo, const QString& sInfoBck);

// The comparison before a restore: the live database's counts beside the backup's. The live
// counts are the caller's `contagem` when it started them (as the container unpacked), otherwise
// they start here; the backup's side shows at once, the live side when its counts are in.
class TFrmComparaBck : public QDialog {
    Q_OBJECT
public:
    TFrmComparaBck(TDMPrincipal& principal, QWidget* parent = nullptr, std::shared_ptr<TContagemAtual> contagem = {});
    ~TFrmComparaBck() override;
    QString sInfoBck;
    QString sPathBck;
    QTimer* Timer1;
    QLabel *LblVersaoAtual, *LblLoginAtual, *LblFbAtual;
    QLabel *LblVersaoBck, *LblLoginBck, *LblFbBck, *LblRazaoBck, *LblCnpjBck, *LblDataBck, *LblHoraBck;
    QTableView* GradeAtual;
    QTableView* GradeBackup;
    QPushButton* BitBtn1; // "Restaurar esse backup"
    QPushButton* BitBtn2; // "Cancelar"
    QLabel* LblAguarde;   // "Carregando..." until both sides are shown, then "Concluido"
    bool bCarregado = false; // both sides are shown
    // The first tick of Timer1: the backup's side now, the live side as soon as its counts are in.
    void Carrega();
    void BitBtn1Click();

signals:
    void Carregado(); // both sides are shown

private:
    void localiza();
    void mostraAtual();
    TDMPrincipal& m_p;
    std::shared_ptr<TContagemAtual> m_contagem;
    bool m_bBackupMostrado = false;
    QStandardItemModel* m_atual;
    QStandardItemModel* m_backup;
};

// "Backup": make one by hand, restore one.
class TFrmNovoBackup : public QDialog {
    Q_OBJECT
public:
    TFrmNovoBackup(TDMPrincipal& principal, QWidget* parent = nullptr);
    QPushButton* cxButton1; // "Criar Backup"
    QPushButton* cxButton2; // "Restaurar Backup"
    // The file dialogs, replaceable by a test: the path chosen, empty when cancelled.
    std::function<QString()> EscolheDestino;
    std::function<QString()> EscolheBackup;
    std::function<QString()> EscolheBackupAntigo; // a .FBK or a .ZQV
    // Whether Ctrl is held as "Restaurar Backup" is pressed: the older restore then.
    std::function<bool()> CtrlPressionado;
    void cxButton1Click();
    void BtnRestaurarBackupClick();
    // A plain .FBK or an older one-file container restored without the comparison (the same
    // checks and swap as every restore); the program ends after it.
    void RestauraAntigo();

private:
    TDMPrincipal& m_p;
};

// The hidden helper over the engine's backup service, for callers that make a backup file of
// their own (a services backup with its lines): true when the file was written.
class TFrmAuxBackup : public QDialog {
    Q_OBJECT
public:
    TFrmAuxBackup(TDMPrincipal& principal, QWidget* parent = nullptr);
    bool Backup(const QString& servidor, const QString& banco, const QString& arquivo, QString& erro);

private:
    TDMPrincipal& m_p;
};
