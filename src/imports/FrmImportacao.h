#pragma once
// "IMPORTAÇÃO DE DADOS": the layout and the file of a catalogue import, the restore point made
// before it, the run with its counters and progress, the stock recalculation after it, the undo
// ("Desfazer") and the resume of a pending import. Server only.
#include "imports/Importacao.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDMPrincipal;

class TFrmImportacao : public QDialog, public IRetornoImportacao {
    Q_OBJECT
public:
    explicit TFrmImportacao(TDMPrincipal& principal, QWidget* parent = nullptr);

    QComboBox* CmbLyts;
    QPushButton* BtnCriaLayOut;
    QLineEdit* EdtCaminho;
    QPushButton* Btnopen;
    QCheckBox* ChkInat;
    QPushButton* BtnImporta;
    QPushButton* BtnDesfaz;
    QPushButton* BtnZAVOR; // the maker's ready-made catalogue
    QPushButton* BtnCHG;   // the parts distributor's, under its item "Importar produtos"
    QLabel* lblAgora;
    QProgressBar* Gauge1;
    QLabel *lblQtdGer, *lblTransf, *lblFalha;
    QPlainTextEdit* Memo1;

    QString sArquivo;
    int iResposta = 0;
    qint64 iNmigrados = 0;
    int iQtdLin = 0;
    bool bTitulo = false;

    void CmbLytsDropDown(); // the layout names, ordered
    void BtnopenClick();
    void BtnCriaLayOutClick();
    void BtnImportaClick();
    void BtnDesfazClick();
    void BtnZAVORClick();
    void Importarprodutos1Click();
    // The pending import offered again and, on Yes, run on from its last committed line.
    void TimerContinuaTimer();

    // For a test: the run stops as a kill would after this line (0: never).
    qint64 iParaNaLinha = 0;

    // IRetornoImportacao
    void Estado(const QString& sEstado) override;
    void Registro(qint64 lidos, qint64 importados, qint64 falhas, int progresso, const QString& sLinha) override;
    int Pergunta(const TPecaPergunta& noEstoque, const TPecaPergunta& noArquivo) override;
    bool Interrompe(qint64 linha) override { return iParaNaLinha > 0 && linha >= iParaNaLinha; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    // The run of a layout over the file, from a line; false when it did not end well.
    bool executa(const TLayoutImportacao& lyt, qint64 iDesde, int iRespostaTodas);
    // A ready-made catalogue: its layout written, then the file on disk resumed as the pending
    // import, or the download asked of the main window and this window closed.
    void pedeCatalogo(int iCatalogo);
    TDMPrincipal& m_p;
    bool m_pendenteVisto = false;
    bool m_bRodando = false; // an import, an undo or a resume under way: the buttons wait
};
