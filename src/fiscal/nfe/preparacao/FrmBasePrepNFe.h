#pragma once
// What the NF-e window (TFrmNovoPrepNFE) and the NFC-e's (TFrmPrepNFCe) do alike over their
// TPrepNFe: the header fields and the edit guard, the save of the header and the changed lines in
// one unit of work, the line pages following the grids, a line's post, the totals and the
// validation grid, the transmission's progress note and the window's emission module. One place,
// so that a fix of the NF-e's reaches the NFC-e. Each window keeps its name, its pages and its
// commands' slots, which call these steps; what differs (the lists it saves, what it shows after a
// reload, its transmission) it gives through the hooks below.
#include "fiscal/nfe/emissao/GradeValidacaoNFe.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TDMPrincipal;
class TEditValor;
class TFrmNovoModuloNFE;
class TModeloLinhasPrepNFe;
class TNotaTransmissaoNFe;
class TPaginaICMSNFe;
class TPaginasImpostosNFe;
class TPrepNFe;
class TRegistroNFe;

class TFrmBasePrepNFe : public QDialog {
public:
    ~TFrmBasePrepNFe() override;

    // The window's module (null before the window loaded one).
    TFrmNovoModuloNFE* Modulo() const { return m_modulo; }
    // Saved first, after the question, when something typed is not yet saved; false when not.
    bool PedeSalvar();
    // "Salvar" enabled exactly while something typed is not yet saved.
    void AtualizaSalvar();
    // The next number this model, series and environment would get, in EdtProxNumNF.
    void MostraProximoNumero();
    // What the rows hold, into the pages.
    virtual void MostraDocumento() = 0;
    // A value of the current line changed in its pages: the edit guard on the first change, then
    // the line's post (its before-post recompute, the save, the totals) and the grid again.
    void LinhaAlterada(bool bServico);

    // ---- the controls both windows have (objectName = member name) ----
    QTabWidget* PageControl = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QLineEdit* EdtProxNumNF = nullptr;
    QTableView *GridProdDanfe = nullptr, *GridSvDanfe = nullptr;
    TPaginaICMSNFe* PaginaICMS = nullptr;                                         // the product line's ICMS
    TPaginasImpostosNFe *PaginaImpostosProd = nullptr, *PaginaImpostosSv = nullptr; // PIS, COFINS, IPI, ISSQN
    QCheckBox* ChkCalcPadrao = nullptr;
    QPushButton* BtnRecalcular = nullptr;
    QList<TEditValor*> EdtTotais; // one per total column, objectName "Edt" + the column
    // The reform's totals of the document's last assembly (preview or send), never typed:
    // objectName "Edt" + the column.
    QList<TEditValor*> EdtTotaisReforma;
    QTableWidget* GridValidacao = nullptr;
    // "PAGAMENTO(S)": the payments' commands
    QPushButton *BtnaddPgt = nullptr, *BtnSalvaPgt = nullptr, *BtnExcluiPgt = nullptr, *BtnExcluiTodosPgts = nullptr;
    // the XML button's menu
    QAction *Salvarcomo1 = nullptr, *EnviarparaZavor1 = nullptr;

protected:
    // sDocumento names the document in the questions and notices: "NF-e" or "NFC-e".
    TFrmBasePrepNFe(TDMPrincipal& principal, const QString& sDocumento, QWidget* parent);

    // A header field of a page: how it shows its column and reads it back.
    struct TCampoCabecalho {
        QString sColuna;
        std::function<void()> mostra;
        std::function<void()> colhe;
    };

    // ---- hooks ----
    // The page fields into the header row.
    virtual void colheCampos() = 0;
    // The window's lists (volumes, payments) have rows typed and not yet posted.
    virtual bool listasPendentes() = 0;
    // "Salvar"'s writing, inside its unit of work: the header, the changed lines (gravaLinhas) and
    // the lists, in the window's order; false (told) when one was refused.
    virtual bool gravaDocumento() = 0;
    // The pages after the document was read again.
    virtual void mostraRelido() = 0;
    // The window's emission module, made again when another window freed it.
    virtual TFrmNovoModuloNFE& moduloDocumento() = 0;
    // The window's transmission let go (before its module goes).
    virtual void soltaTransmissao() = 0;

    // ---- pages ----
    // A read-only text box and a button as every page makes them.
    static QLineEdit* Leitura(QWidget* pai, const char* nome);
    static QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);
    // A list of codes over a header column, shown and read back with the other fields.
    QComboBox* comboCodigos(QWidget* pai, const char* nome, const QString& sColuna, const QList<QPair<int, QString>>& itens);
    // A lines' grid (named GridSvDanfe or GridProdDanfe) over the document's lines of the kind, in
    // modelo, the line pages following its current row; the caller makes it the window's.
    QTableView* gradeLinhas(QWidget* pai, bool bServico, TModeloLinhasPrepNFe*& modelo);
    // A field whose edits go through the edit guard (aoEditar).
    void ligaEdicao(QWidget* w);
    // The menu of the XML button: Salvarcomo1 and EnviarparaZavor1.
    void menuXml(QPushButton* botao);
    // "Calcular totais automaticamente" (ChkCalcPadrao) and "Recalcular" over the totals.
    QHBoxLayout* topoTotais(QWidget* pai);
    // The payments' commands under their grid (BtnSalvaPgt off at rest).
    QHBoxLayout* botoesPagamentos(QWidget* pai);
    // "PROBLEMAS NO PREENCHIMENTO DA NF-e" (or NFC-e) with GridValidacao in it.
    QGroupBox* grupoValidacao(QWidget* pai);
    // A total field: a TEditValor of two decimals named "Edt" + its column, the column kept in its
    // property "coluna".
    TEditValor* campoTotal(QWidget* pai, const char* coluna);
    // A box of total fields (campoTotal), porLinha to a row, appended to `campos`.
    QGroupBox* grupoTotais(QWidget* pai, const QString& titulo, const char* nome,
                           const QList<QPair<const char*, QString>>& totais, int porLinha, QList<TEditValor*>& campos);
    // "IBS / CBS": the fields of EdtTotaisReforma, never typed.
    QGroupBox* grupoTotaisReforma(QWidget* pai);

    // ---- the document ----
    // The page fields and the typed totals into the header row.
    void colheCabecalho();
    // The first change typed in a page: the edit guard; a refusal shows the rows again.
    void aoEditar();
    bool haAlteracoes();
    // "Salvar" as PedeSalvar runs it: false when nothing could be saved.
    bool salva();
    // Every changed line posted (inside the caller's unit of work).
    void gravaLinhas();
    // The document again from the database (after a failed save, a refused edit).
    void recarrega();
    // acao in one unit of work; a database refusal is told (sFalha and the reason) and the rows
    // are read again.
    bool executaComando(const std::function<void()>& acao,
                        const QString& sFalha = QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
    // A totals' action (calcula: false when given up) with what the totals show, in one unit of
    // work, and the document shown after it; false when not done (a database error told).
    bool calculaTotais(const std::function<bool()>& calcula);
    void mostraTotais();
    // "Recalcular": the totals again from the lines, after the question.
    void recalcula();
    // A key typed in a total: while the totals follow the lines, asks to switch that off; false
    // when the key is to be discarded.
    bool liberaTotaisDigitados();
    // The findings in the validation grid, in place of what it showed.
    void mostraValidacao(const TGradeValidacaoNFe& linhas);

    // ---- the lines ----
    // The current line of the kind (null when none, or its grid is not made yet).
    TRegistroNFe* linhaCorrente(bool bServico);
    // The line pages on the current line.
    void linhaAtual(bool bServico);
    // The grid again from the lines, on row iLinha (or the last), its pages on that line.
    void atualizaGrade(bool bServico, int iLinha);
    // The line's post under the edit guard (a refused guard puts its values back); false when the
    // save failed and the document was read again.
    bool gravaLinha(bool bServico, TRegistroNFe& linha);
    // "Remover esse produto/serviço": after the question, the line and the totals.
    void removeLinha(bool bServico);
    // The CEST of the current product line's NCM ("Carregar").
    void carregaCest();
    // "Fazer cálculo" of CSOSN 500 (TFrmCalculaCSOSN500) on the current product line.
    void calculaCSOSN500();
    // "Salvar como..." of the document's XML.
    void salvaXmlComo();

    // ---- transmission and module ----
    // A progress note of the transmission (TFrmMsgNFE), held iMs when above 0, with "Cancelar"
    // when bCancelavel; false when cancelled.
    bool notaTransmissao(const QString& sTexto, int iMs, bool bCancelavel);
    void fechaNotaTransmissao();
    // The transmission and the module this window made let go (one another window made since
    // stays).
    void liberaModulo();

    TDMPrincipal& m_p;
    std::unique_ptr<TPrepNFe> m_prep;
    TFrmNovoModuloNFE* m_modulo = nullptr; // the process's module, as this window made it
    std::unique_ptr<TNotaTransmissaoNFe> m_nota; // the transmission's progress note
    TModeloLinhasPrepNFe* m_modeloProd = nullptr;
    TModeloLinhasPrepNFe* m_modeloSv = nullptr;
    QList<TCampoCabecalho> m_campos;
    bool m_bMostrando = false; // the pages are being filled from the rows: no edit
    bool m_bEditando = false;  // the guard let this round of edits in
    const QString m_sDocumento;
};
