#pragma once
// "UTILITÁRIOS": the maintenance actions the shop runs with the maker's support. "Manutenções"
// pops its items up (TUtilitarios holds their passwords, questions, jobs and log lines); the
// window closes with kExecutarTodas when "Executar Todas" was chosen, and the launcher's
// "Utilitarios" then runs the sequence.
#include <QDialog>

#include <functional>

class QMenu;
class QPushButton;
class TDMPrincipal;
class TUtilitarios;

class TFrmUtilitarios : public QDialog {
    Q_OBJECT
public:
    explicit TFrmUtilitarios(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmUtilitarios() override;

    // The result the window closes with after "Executar Todas".
    static constexpr int kExecutarTodas = 2;

    QPushButton* BtnManutencoes = nullptr;
    QPushButton* BtnConfigImpressora = nullptr;
    QPushButton* BtnSimboloDecimal = nullptr;
    QPushButton* BtnAtualizacaoManual = nullptr;
    // "ENVIAR PARA ZAVOR"
    QPushButton* BtnSugestao = nullptr;
    QPushButton* BtnSeuBackup = nullptr;
    QPushButton* BtnLog = nullptr;
    QPushButton* BtnSupOnline = nullptr;
    // "Log": the log database to the maker's support; the window closes once it was tried.
    void EnviaLog();
    QMenu* PopManutencoes = nullptr;
    // "Sincronizar dados externos": hidden until F8 (F8 again hides it).
    QPushButton* BtnSincroniza = nullptr;
    // The choice of the external database file (the open-file dialog; a test puts its own).
    std::function<QString()> EscolheArquivo;

public slots:
    // One item of "Manutenções" by its caption.
    void ExecutaItem(const QString& sTitulo);
    // The external sales synchronisation: its question, the file, the date (TFrmDia), the copy.
    void SincronizaExterno();

public:
    // The logic of its items, for the hooks a test puts (the code typed, the browser).
    TUtilitarios& Logica() { return *m_logica; }

private:
    TDMPrincipal& m_p;
    TUtilitarios* m_logica = nullptr;
};
