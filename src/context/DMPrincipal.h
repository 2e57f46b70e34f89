#pragma once
// The shared data module: one per process, made before any window. It holds the three database
// connections, the configuration rows, the session state and the helpers every window calls.
// Its methods live in several files by concern (DMPrincipal*.cpp).
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include "context/Enderecos.h"

#include <functional>
#include <memory>
#include <optional>

class IMensagens;
class TFrmQuerys1;
class QWidget;

// A row read once and kept: the configuration rows are small and read everywhere.
class TRegistro {
public:
    QVariant Campo(const QString& nome) const { return m_rec.value(nome); }
    QString Texto(const QString& nome) const { return m_rec.value(nome).toString(); }
    bool Vazio() const { return m_rec.isEmpty(); }
    void Define(const QSqlRecord& r) { m_rec = r; }
    void Limpa() { m_rec.clear(); }

private:
    QSqlRecord m_rec;
};

class TDMPrincipal : public QObject {
    Q_OBJECT
public:
    explicit TDMPrincipal(IMensagens& mensagens, QObject* parent = nullptr);
    ~TDMPrincipal() override;

    IMensagens& Mensagens() { return m_msg; }

    // ---- connections (DMPrincipalBanco.cpp) --------------------------------------------------
    QSqlDatabase DBAUTO() const;
    QSqlDatabase DBLOG() const;
    QSqlDatabase DBFOTO() const;

    void AtualizaDatabase();
    void criabase();
    void CriaBaseEmbed();
    void RestauraParse();
    bool ConectaLOG();
    bool ConectaFOTOS();
    // The open database backed up into sArquivo through the engine's backup service (never a copy
    // of the open file, which may not open again); false with the engine's text in erro.
    bool BackupDoBanco(const QString& sArquivo, QString& erro);
    void CloseBD();
    void AjustaVelnet();
    QString ObterVersaoServidor(const QString& Servidor, const QString& Usuario, const QString& Senha);
    QString ObterVersaoServidor2(const QString& Servidor, const QString& Usuario, const QString& Senha);
    bool UsaPortaFB();

    // Runs the pending schema scripts of the three databases. False (with the message shown) when
    // one fails; the database then stays at its last good script. False without a message when an
    // end was asked (bFimPedido): the run stops before the next script and the next start goes on.
    // `aposScripts` runs once they all ran, before the databases this module made get their forced
    // writes: the schema work that follows the scripts (the settings' objects at a login) is then
    // written as cheaply as the scripts were.
    using ProgressoScripts = std::function<void(int feitos, int total, const QString& nome)>;
    bool ExecutaScriptsPendentes(const ProgressoScripts& progresso = {}, const std::function<void()>& aposScripts = {});
    // The calendar's amendments of every station read from the database this module opened, this
    // station's Calendario.csv handed to them, and the shipped rows written beside it for the shop
    // to read (the scripts run it once they are done).
    void LigaEmendasCalendario();

    // ---- keys, generators, time, probes (DMPrincipalChaves.cpp, DMPrincipalCatalogo.cpp) -----
    // The key of a new row of the table: the next number of the table's generator (named in
    // TAB_GER_CHV, made by the schema run past the table's largest key), so stations saving at
    // once never take the same one. A table without a generator (it should not happen) gets one
    // above its largest key. -1 when no key can be had (no such table or column, a name that is
    // not a plain identifier). IncrementaFoto takes it on the photos database.
    int Incrementa(const QString& sTabela, const QString& sCampo);
    int IncrementaFoto(const QString& sTabela, const QString& sCampo);
    // The key Incrementa would give now, without taking it: for a check that a key can be had.
    int ProximaChave(const QString& sTabela, const QString& sCampo);
    int GeraSequence(const QString& sTabela, const QString& sCampo);
    int Generator(const QString& sNomGen);

    // Posts a row whose key comes from Incrementa. `post` runs the insert with the key it is given
    // and returns false with the error it met; when that error is a duplicate key (a key posted by
    // hand or by a script, or by another station on a table without a generator) the generator is
    // moved past the table's largest key, a new key taken and the post tried again, a few times.
    // Returns the key used, or -1 when no key could be had ("Não foi possível salvar o registro.
    // Tente novamente.").
    using PostaComChave = std::function<bool(int chave, QString& erro, bool& chaveDuplicada)>;
    int PostaIncrementa(const QString& sTabela, const QString& sCampo, const PostaComChave& post,
                        QString* erro = nullptr);
    // Convenience over PostaIncrementa: an INSERT with named parameters, the key bound to :CHAVE.
    int InsereIncrementa(const QString& sTabela, const QString& sCampo, const QString& sql,
                         const QVariantMap& parametros, QString* erro = nullptr);
    // The same for a row given as its columns and values (names checked as plain identifiers).
    int InsereLinhaIncrementa(const QString& sTabela, const QString& sCampo, const QVariantMap& valores,
                              QString* erro = nullptr);
    static bool ErroChaveDuplicada(const QString& codigoNativo, const QString& texto);

    QDateTime DataHoraServidor();
    QDate DataServidor();
    QDateTime HoraServidor(); // server time of day (no date part); local date and time on failure

    bool TemTabela(const QString& sNome);
    bool TemCampo(const QString& sCampo, const QString& sTabela);
    bool TemGenerator(const QString& sNome);
    bool TemTrigger(const QString& sNome);
    bool TamanhoCampo(const QString& sCampo, const QString& sTabela, int iTamanho);
    bool AtivaDesativaTrigger(const QString& sNome, bool bAtivar);
    int ContaTabela(const QString& TABELA);
    int ContaQtdTabelas();
    void ContaLinhasDasTabelas(QStringList& MemoDeDestino);
    QString DevolveDescrTabela(const QString& sTabela);
    bool TabelaNobck(const QString& sNome);

    // The unit value of a product used as a supply, by the setting CM_VALOR_INSUMO: the weighted
    // averages of CALC_PROD_PONDERADA ("MEDIACUSTO", "MEDIACOMPRA"), the purchase value
    // ("COMPRA") or else the cost (DMPrincipalEstoque.cpp).
    double ValorInsumo(int iCodEst);

    // Configuration rows, reread on demand.
    TRegistro QryCfgGer;
    TRegistro QryAut;
    void AbreCfgGer();
    void AbreAut();

    // ---- start-up (DMPrincipalAbertura.cpp) -------------------------------------------------
    void RegistraAbertura(const QString& passo);
    void LeLinhaDeComando(const QStringList& argumentos);
    static bool CaminhoDeRede(const QString& caminhoPrograma);

    // Text helpers the spine needs now.
    static QString LimpaString(const QString& s);
    static QString Kripto(const QString& s);
    static QString DesKripto(const QString& s);

    // ---- audit and error log (DMPrincipalLog.cpp) ---------------------------------------------
    // (log section: declarations of the log writer, its text-file fallback, the exception handler
    //  and the logged-stations heartbeat go here)
    // One line of TAB_LOG in LOG.CDB, by kind: "GERAL", "NFE/NFSE", "OS", "SAT", "ERRO". When the
    // log database cannot take it the line goes to "LogDB.Txt" beside the executable. Never raise.
    void RegistraLOG(const QString& sEvento, const QString& sDescricao);
    void RegistraLOGNFE(const QString& sEvento, const QString& sDescricao);
    void RegistraLOGOS(const QString& sEvento, const QString& sDescricao);
    void RegistraLOGSAT(const QString& sEvento, const QString& sDescricao);
    void RegistraLOGERRO(const QString& sEvento, const QString& sDescricao);
    // The log writer's start: settles bConectaLog, moves the lines of "LogDB.Txt" into TAB_LOG
    // (one transaction per file; the file goes only once its rows are committed) and arms the
    // heartbeat timer. Never raises.
    void CarregaLOG();
    // The application's exception handler: shows the message under "ERRO" and logs an "ERRO"
    // line. An error arriving while another is being shown is logged only. Never raises.
    void ManipulaExcecoes(QObject* Sender, const std::exception& E);
    // Makes ManipulaExcecoes the handler of the running TAplicacao, for as long as this module
    // lives. False when the application is not a TAplicacao.
    bool InstalaManipuladorExcecoes();
    // A copy of the screen's pixels in that rectangle.
    class QPixmap CaptureScreenRect(const class QRect& rect);
    // This program's heartbeat row in TAB_LOG_ADO (key iCodLog, taken at the first beat).
    void SinalLog();
    // The heartbeat, then stale rows of other programs marked and removed.
    void VerificaLogados();
    // Removes this program's heartbeat row at a normal end (also run when the application quits).
    void FinalizaLogado();
    void VerificaLogProdOS();

    bool bErro = false;   // the exception handler is showing an error
    bool bLogProd = false; // service orders log their parts
    int iCodLog = 0;      // this program's heartbeat key, 0 until the first beat
    class QTimer* TimerLogados = nullptr; // heartbeat, armed by CarregaLOG

    // ---- window storage and grid layouts (DMPrincipalStorage.cpp) -----------------------------
    // (storage section)
    // Window settings kept between runs in TAB_FORM_STORAGE, one row per window, component and
    // property. Window, component and kind names are stored and looked up in lower case; the
    // property keeps its capitals ("Checked", "WindowState" ...). Writing never raises.
    void CadastraStorage(const QString& sForm, const QString& sComp, const QString& sTipo,
                         const QString& sPropriedade, const QString& sValor);
    // The stored value converted for the property: "WindowState" a Qt::WindowState as int,
    // "ActivePageIndex"/"ClientHeight"/"ItemIndex" int, "Checked"/"Visible" bool, a "...Color"
    // property a QColor (false when empty), "SkinName" and the rest text. No row: no value.
    QVariant RecuperaStorage(const QString& sForm, const QString& sComp, const QString& sTipo,
                             const QString& sPropriedade);
    // Applies the stored value to the component, for the kind and property pairs restoring knows;
    // a failure leaves the component as it was. Only the skin pair raises database errors.
    void setStorage(const QString& sForm, const QString& sComp, const QString& sTipo,
                    const QString& sPropriedade, QObject* Componente);
    // The component's current value in the stored text form; false in *ok when the kind and
    // property do not fit the component.
    QString ValorStorage(QObject* Componente, const QString& sTipo, const QString& sPropriedade, bool* ok = nullptr);

    // One remembered entry of a window: the component's objectName (empty for the window itself),
    // its kind code ("tcheckbox", "tcxpagecontrol" ...) and the property.
    struct TItemStorage {
        QString componente;
        QString tipo;
        QString propriedade;
    };
    // What a window calls at creation: restores the entries now and saves them whenever the
    // window is closed (hidden by the program, not minimised). Components are found by objectName.
    void LigaStorage(class QWidget* janela, const QList<TItemStorage>& itens);
    void RestauraStorage(QWidget* janela, const QList<TItemStorage>& itens);
    void GuardaStorage(QWidget* janela, const QList<TItemStorage>& itens);

    // The main window's own entries: saved when it closes, restored (with the skin) when it shows.
    void CarregaStorage(QWidget* frmPrincipal);
    void RestauraStoragePrincipal(QWidget* frmPrincipal);
    static QList<TItemStorage> ItensStoragePrincipal();

    // Font styles as a set of the style ordinals (bit n for the style of value n).
    enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
    Q_ENUM(TFontStyle)
    using TFontStyles = quint32;
    static QString WindowStateToString(const QWidget* janela);
    static QString StyleToString(TFontStyles estilos); // "[fsBold,fsUnderline]"
    static TFontStyles StringToStyle(const QString& sEstilos);
    // A font as the window-state storage keeps it, "Tahoma,12,[fsBold]" (name, size, styles);
    // TextoParaFonte is false, leaving fonte alone, for a text of another form.
    static bool TextoParaFonte(const QString& sTexto, class QFont& fonte);
    static QString FonteParaTexto(const class QFont& f);
    // The names of the members present, lowest first. For a plain enumeration bit n stands for the
    // value n; the members of a flag type are its one-bit keys.
    static QString SetToString(const class QMetaEnum& tipo, quint32 valor, bool bColchetes,
                               const QString& sSeparador = QStringLiteral(","));
    // The names of all the type's values, lowest first, each cut to 255 characters.
    static QString EnumValuesToString(const QMetaEnum& tipo, const QString& sSeparador = QStringLiteral(","));
    static QString DevolveItemSet(const QMetaEnum& tipo, int valor);

    QString sSkinName; // the applied skin, "WINDOWS" for the plain system look

    // The functions module, made at start (TFrmFuncoes).
    class TFrmFuncoes* FP1 = nullptr;
    // Cash-desk settings held from the login (TFrmFuncoes::VerificaConfigCaixa).
    int iCodCxaAuto = -1;
    int iCodMovCxaAuto = -1;
    bool bCaixaAuto = false;
    // The automatic register's open day, opened when it has none (TFrmQuerys1 of DM1, made
    // when the program has not made it yet). Throws TErroBanco.
    int DiaMovimentoCaixaAutomatico();
    // The posting module above holds the rule: posting plugs it in when the library loads.
    static std::function<int(TDMPrincipal&)>& CaixaAutomatico();

    // ---- small dialogs, prompts and rights (DMPrincipalDialogos.cpp, DMPrincipalDireitos.cpp) --
    // (dialogs and rights section)
    // dialogs
    // Where the prompts hand back their answers; the caller reads them after the prompt returns.
    double dValorInformado = 0; // money value or percentage
    QDateTime DataInformada;    // chosen date
    QDateTime HoraInformada;    // chosen time, on the zero date like HoraServidor
    QString sQtdInseri;         // typed quantity, as typed
    QObject* FormTratado = nullptr; // the window PrevineFormHide last brought forward

    // The value taken by Enter (a typed 0 included), also left in dValorInformado; none when the
    // prompt was left with Esc or closed (dValorInformado then 0), and the caller does nothing.
    std::optional<double> DevolveValor(double dValorSugest);
    std::optional<double> DevolvePercentual(double dValorSugest);
    // "DD/MM/YYYY" of the chosen date (from the server's date), empty when cancelled.
    QString DevolveData(const QString& sTitulo);
    // "DD/MM/YYYY hh:mm:ss" of the chosen date and time (from the server's), empty when cancelled.
    QString DevolveDataHora();
    // The quantity prompt. On OK the text, as typed, goes to each target whose flag is set:
    // bGeral the module's sQtdInseri; bNf, bDev and bKit the sQtdInseri of the product-entry,
    // product-return and kit-assembly windows, which hand theirs in as sQtdJanela. The caller
    // converts the text itself.
    struct TAlvoQtd {
        bool bGeral = false, bNf = false, bDev = false, bKit = false;
        QString* sQtdJanela = nullptr;
    };
    bool InformaQtd(const TAlvoQtd& alvo);
    // Before destructive actions: true only when the drawn letter was typed. sMsg holds
    // "[LETRA]" where the letter is to be shown.
    bool MsgLetra(const QString& sTitulo, const QString& sMsg);
    // Before corrective actions: the maker's support must answer the challenge shown.
    bool ConfirmaSenhaInt();
    // Text of iTamanho characters drawn from "ACDEFGHIJKLMNPQRSTUVXZ" (no B, O, W or Y).
    static QString RandomPassword(int iTamanho);

    // Every window calls this when it becomes active: the active window is nudged one pixel and
    // back, made opaque and brought to the front; nothing while the same window stays active.
    void PrevineFormHide();
    // Makes the window call PrevineFormHide on each activation.
    void LigaPrevineFormHide(class QWidget* janela);
    // A window dims itself (iAlphaBlendValue) while a child window is open over it.
    void AlphaBlend(QWidget* janela, bool bLigado);
    // Maximises the window when the main window shows its own minimise button (btnMinimizar).
    void Maximiza(QWidget* janela);
    // rights
    // The guard in front of an action with a screen code. When the signed-in user lacks the right,
    // or holds screen 56 (identify for everything), another user may authorise this one action in
    // "Identifique-se". iCodUsado then names who authorised (-1 when refused or for the built-in
    // user).
    bool TemAutorizacao(int iCodTel);
    // The silent variant, for enabling or hiding controls: no dialog, iCodUsado untouched.
    bool TemAutorizacaoAcesso(int iCodTel);
    // How many screens of the tab (CM_ABA) the user is allowed; a tab is shown when above 0.
    int PermissoesAba(int iUsuario, const QString& sAba);
    // The tabs of the main page control by position: caption and the tab code governing it
    // (empty for "Favoritos", always shown).
    struct TAbaPrincipal {
        QString titulo;
        QString codigo;
    };
    static const QList<TAbaPrincipal>& AbasPrincipais();
    // Which of those tabs the user's rights show, by position.
    QList<bool> DesativaAbas(int iUsuario);
    // The user's CM_PER_USR for a screen: 0 (allowed) when the row is missing or null.
    int PermissaoUsuario(int iUsuario, int iCodTel);
    // The built-in user "SISTEMA" is signed in: iCodLogado -1 while no user is registered. After a
    // logoff nobody is signed in, and that is not the built-in user.
    bool UsuarioSistema();
    // Whether any user is registered (TAB_CAD_USR rows with a positive code); the login and the
    // user register ask it too (TLogin::TemUsuarios).
    bool TemUsuarios();

    // ---- report files (DMPrincipalRelatorios.cpp) ---------------------------------------------
    // The header picture every printed document carries: CABECALHO.bmp in the installation folder
    // (its name matched in any case), or an empty text when there is none.
    QString DevolvePathCabecalho() const;
    // The service invoice's logo: LOGONFSE.bmp in the installation folder, or an empty text when
    // there is none.
    QString DevolvePathLogoNFSE() const;

    // ---- check-list prints (DMPrincipalChkList.cpp) --------------------------------------------
    // The vehicle inspection sheet of kind sTipo ("TipoCarro" ... "TipoVerso", TFrmDMChkList) in
    // its preview: blank when iCodCli is 0 or less; otherwise filled with that customer and the
    // vehicle copy of the document iCodOrc, or, for a walk-in budget, with the budget's own
    // customer. bSalvaPDF and iCodVec are not used (the preview prints and the document holds its
    // vehicle). A sheet that cannot be shown is told under "ERRO"; false then.
    bool ChamaImpressaoChkList(const QString& sTipo, int iCodCli, bool bOrcAvulso, bool bSalvaPDF, int iCodOrc, int iCodVec,
                               QWidget* pai = nullptr);
    // The shop's own check list (list 1) in its preview.
    bool ImprimeChkPersonalizado(QWidget* pai = nullptr);
    // The two prints are services' report modules: services/ImpressaoChkList.cpp plugs them in
    // when the library loads, so that the windows below services reach them through this module.
    // Without them nothing is printed (false).
    struct TImpressaoChkList {
        std::function<bool(TDMPrincipal& principal, const QString& sTipo, int iCodCli, bool bOrcAvulso, int iCodOrc,
                           QWidget* pai)>
            chkList;
        std::function<bool(TDMPrincipal& principal, QWidget* pai)> personalizado;
    };
    static TImpressaoChkList& ImpressaoChkList();

    // ---- receipt lines shared by every roll receipt (DMPrincipalRecibos.cpp) -------------------
    // The company header (TAB_CAD_AUT read again) on an open text printer (TPrintGNRDialog, as
    // context/ImpressoraTexto.h sees it), 32, 40, 48 or 60 columns, accents removed; bFecha
    // ends it with a rule.
    void ImprimeCabecalho56mm(class IImpressoraTexto& imp, bool bFecha);
    void ImprimeCabecalho75mm(IImpressoraTexto& imp, bool bFecha);
    void ImprimeCabecalho80mm(IImpressoraTexto& imp, bool bFecha);
    void ImprimeCabecalho89mm(IImpressoraTexto& imp, bool bFecha);
    // The same header as 48-column lines, each ended by a line feed, for the thermal printers.
    QString ImprimeCabecalhoBematech(bool bFecha);
    // A remark wrapped to the width, every ";" and line break ending a line, written from the
    // border's column.
    void ImprimeObs(const QString& sTexto, int iColunas, IImpressoraTexto& imp, int iBorda);
    // The card slip the gateway returned, line by line (not wrapped).
    void ImprimeTEF(const QString& sTexto, int iColunas, IImpressoraTexto& imp, int iBorda);
    // Whether receipts carry "NAO E CUPOM FISCAL" (the settings' CM_REMOV_NAO_FISCAL not set).
    bool ImprimeNaoFiscal();

    // ---- which printer this PC uses (DMPrincipalImpressoras.cpp) -------------------------------
    // A cash printout's choice on this PC (its own rows, or the shared "PADRÃO" ones): copies,
    // roll-printer path (for BOB56..BOB89; otherwise sCaminho is left as given), the Bematech
    // configuration, option ("IMP", "PERG", "NIMP"; empty when nothing matches) and model.
    void SelecionaCtrImpCaixa(const QString& sImpressao, int& iCopias, QString& sCaminho, int& iCfgExt,
                              QString& sOpcaoImp, QString& sModelo);
    // This PC's printer path for a window key and print kind (own row, else the "TODOS" row, which
    // takes sCaminhoAtual when it has none); "NÃO SELECIONADA" when there is none.
    QString DevolveCaminhoMatricial(const QString& sJanela, const QString& sImpressao);
    // The key of this PC's TAB_CTR_IMP_MP row for a thermal printout, made when missing.
    int DevolveCtrImpMp(const QString& sImpressao);
    // Makes sure this PC's cash print configuration exists and holds a row for every cash
    // printout (TFrmConfigCaixa's VerificaConfig and VerificaImpressoes, without the window).
    void VerificaConfigImpCaixa();
    QString sCaminhoAtual; // the printer the window printing has just chosen (DevolveCaminhoMatricial)
    // The configuration in force, for TFrmConfigCaixa and VerificaConfigImpCaixa --
    // This PC's name as the cash print configuration keys it: sNomePC, or the cleaned, upper-case
    // computer name while the start has not set it (a tool, a test).
    QString NomePCImpCaixa() const;
    // VerificaConfig: this PC's TAB_CFG_PC_CAIXA row, made (CM_USA_PDR "S", CM_IMP_NFCE "PERG")
    // when missing; the key of the configuration in force ("PADRÃO" while the PC uses it), the PC
    // row's key and whether it uses "PADRÃO" in the optional outputs.
    int VerificaConfigCaixaPC(int* iCodPC = nullptr, bool* bUsaPadrao = nullptr);
    // VerificaImpressoes: a row ("TINTA", configuration -1, 1 copy, "PERG") for every document
    // kind the configuration lacks.
    void VerificaImpressoesCaixa(int iCodCfg);
    int CodCfgPadraoCaixa(); // the key of the shared row "PADRÃO"; -1 when it is missing
    // TFrmCfgImpMatricial's first steps: the printer-path configuration of that name ("TODOS", or
    // a computer name; made with CM_USA_PDR "S" when missing) with a row, without a path, for
    // every printable pair of TAB_CAD_IMP_SAO. Its key; one unit of work.
    int VerificaCfgImpMatricial(const QString& sNome);

    // ---- addresses: postal-code lookup, IBGE municipality codes (DMPrincipalEnderecos.cpp) -----
    // Looks the postal code up behind the wait window TFrmPesqCEP: the first service (BuscaCEP2),
    // then the second. The address found; nothing when the code is malformed, not found, or no
    // service answers. Only a failed call of the second service shows a notice. The services are installation settings: "CEP/Servico1"
    // (the address of web_cep.php), "CEP/HostServico2" (the SOAP host), "CEP/Usuario" and the
    // secret "CEP/Senha" (its login), "CEP/TempoLimite" (seconds per request).
    std::optional<TEnderecoCEP> PesquisaCEP(const QString& sCEP);
    // The wait window TFrmPesqCEP, made by the frames above (ui plugs it in when the
    // library loads); without it the lookup runs unseen.
    static std::function<QWidget*(TDMPrincipal&)>& EsperaCEP();
    // What an address form says after a PesquisaCEP that found nothing: "O CEP informado está
    // incorreto ou não foi localizado." (caption "Aviso"), unless that lookup could use no
    // service and has said so already: a valid code is not called wrong for want of a network.
    void AvisaCEPNaoLocalizado();
    // The first service alone; a code that is not 8 digits once cleaned is not sent.
    std::optional<TEnderecoCEP> BuscaCEP2(const QString& sCEP);
    // The first municipality of the state whose name or cleaned name contains the city (an
    // accented or unaccented city, in any case); nothing when none does.
    std::optional<TMunicipio> DevolveCodMunIBGE(const QString& sCid, const QString& sUFCid);

    // ---- street types (DMPrincipalLogradouros.cpp) ---------------------------------------------
    // The abbreviation (CM_SIGLA of TAB_TRAT_TIP_LGR) of the street type that begins the street;
    // empty when its first word is no registered type or it has no blank.
    QString DevolveTipoLogradouro(const QString& sLogradouro);
    // The upper-cased street without its leading type word (the blank after it kept, so callers
    // trim); empty when the first word is no registered type.
    QString LimpaTipoLogradouro(const QString& sLogradouro);

    // ---- customers (DMPrincipalClientes.cpp) ---------------------------------------------------

    // ---- the current customer ------------------------------------------------------------------
    // The customer and vehicle the user worked with last: written by the customer register as it
    // shows and closes, by an order opened and by the customer-and-vehicle picker's choice, and
    // read only by the launcher, whose order, budget and gas-conversion buttons offer it and whose
    // register button opens on it. No picker answers its opener through it: each returns its choice.
    struct TClienteAtual {
        int iCodCli = 0;  // CM_COD_CLI; -1 after an inactive one or one left without vehicles
        int iCodCtr = 0;  // its vehicle (CM_COD_CTR of TAB_CTR_CLI_VEC)
        QString sNome;    // its name, as the launcher's question names it
    } ClienteAtual;

    // ---- hand-back of finders, pickers and registers ------------------------------------------
    // None: a window opened to choose something returns its choice (context/Escolha.h), and
    // tests/context/DevolucaoEscolhasTest.cpp keeps this section empty.

    // invoices: the surcharge and discount prompt TFrmDefAcreDesc answers in dValorInformado
    // ("InformedValue", -1 when not applied).

    // ---- service discounts and blocked customers (DMPrincipalServicos.cpp) --------------------
    // The service-discount limit of the signed-in user (CM_DESC_OS) against the percentage: the
    // user's key when within it; above it, after the notice, another user may authorise in
    // "Identifique-se" (that user's key); -5 when refused. The built-in user, while no user is
    // registered, gives any discount: -1 ("SEM LOGIN"). After a logoff nobody answers for it, so a
    // user who may give it must identify. sLoginUsado names who gave the discount.
    int DescontoServicos(double dPorc);
    // The same for a sale's discount, under the user's sales limit (CM_DESC_VND).
    int DescontoVendas(double dPorc);
    static constexpr int kDescontoRecusado = -5; // what DescontoServicos answers when nobody allows it

    // ---- state ------------------------------------------------------------------------------
    bool bEstacao = false;
    bool bEmbarcado = false;
    bool bProblemas = false;
    // The operating system asked the program to end (a signal; TfrmPrincipal::PedeFim): long work
    // stops at its next safe point, the schema scripts between two scripts.
    bool bFimPedido = false;
    bool bConectaLog = true;
    bool bConectaFoto = true;
    bool bHotBar = true;
    bool bLogAbertura = false;
    bool bLogProduto = false;
    bool bLogOS = false;
    bool bScriptsOnly = false;
    // The empty databases a new installation starts from (quellox-modelo, beside the program);
    // empty: every new database is made by its scripts.
    QString sPastaModelo;
    bool bFileShift = false;
    bool bFoto = true;
    bool bXP = false;
    bool bFTPPAssivo = false;
    // NoDelay.txt beside the program: the cash screen claims a document without its random wait.
    bool bCancelaRandom = false;
    bool bInternet = false;
    bool bVencimentoTEF = false;
    bool bAdm = false;
    bool bNaoMostrar = false;
    bool bTesteAtu = false;
    bool bFinanceiroNovo = true;
    bool bClasseNaoRegistrada = false;
    // The next NF-e and NFC-e windows load the emission module without asking the authority's
    // service status: an NFC-e window or list asked it, or the control list did before opening
    // a preparation. An NF-e window clears it once shown.
    bool bNaoVerificaStatus = false;
    // False: no emission window or list asks the service status on loading its module, whatever
    // the skip above says (a run that must reach no authority).
    bool bConsultaStatus = true;
    bool bSemCaixa = false; // the shop works without a cash desk (settings "SEMCAIXA")
    // reminder flags set by the login
    bool bEstoque = false, bAniver = false, bCtas = false, bCtaRc = false, bCtaPg = false;
    bool bPgtCart = false, bMelhorias = false, bRevisoes = false;

    int iCodLogado = -1;
    int iCodUsr = -1;
    int iCodUsado = -1;
    int iCodSituacao = -1; // the situation the register chose ("Selecionar"), -1 after a cancelled choice
    int iTagBtn = -50;
    int iTagMenu = -50;
    int iAlphaBlendValue = 128;
    int iEmpresa = 1;
    int iCodCxaSel = -1; // the cash register chosen for this session

    QString sLogado;
    QString sLoginUsado;
    QString sBaseDeDados;
    QString sCaminhoBaseLOG;
    QString sCaminhoBaseFOTOS;
    QString sIpzvnetwork;
    QString sPortaFB;
    QString sNomePC;
    QString sNomeEXE = QStringLiteral("QUELLOX");
    QString sVerErro;
    QString sLoginSIST;
    QString sLocalEmail;
    QString sCaminhoPrograma; // argument 0 as the program was started

    // online-service settings (TFrmQuerys1::obteminfo)
    QString sHOSTFTP, sUSERFTP, sPASSWORDFTP, sPORTAFTP, sDIRFTP, sDIRATUFTP;
    QString sHOSTMYSQL, sUSERMYSQL, sPASSWORDMYSQL, sPORTAMYSQL, sDATABASEMYSQL;
    QString sUSEREMAIL, sPASSWORDEMAIL, sPORTAEMAIL, sSMTPEMAIL, sAUTENTICAEMAIL;

    TFrmQuerys1* DM1 = nullptr;

    static QString VersaoRotulo(); // "Versão : 2017.05.22-A"

private:
    bool conecta(QSqlDatabase db, const QString& nome);
    void ajustaCabecalho(QSqlDatabase db, const QString& nome);
    void criaDoZero(const QString& alvo, bool servidor, bool bPrincipal);
    void dataDaInstalacao() noexcept;
    void ligaEscritasRestantes() noexcept;
    bool scriptsDe(QSqlDatabase db, const QString& serie, const QString& rotulo, const ProgressoScripts& progresso);
    // The shipped code tables a revised version of which the database has not taken yet.
    bool cargasDe(QSqlDatabase db, const QString& rotulo);
    void leZvnetwork(const QString& arquivo);
    // Keys (DMPrincipalChaves.cpp): bToma takes the number, otherwise the next one is only read.
    int incrementaEm(QSqlDatabase db, const QString& sTabela, const QString& sCampo, bool bToma);
    QString geradorDaChave(QSqlDatabase db, const QString& sTabela, const QString& sCampo);
    void avancaGerador(QSqlDatabase db, const QString& sTabela, const QString& sCampo);
    QHash<QString, QString> m_geradoresChave; // "connection|TABLE|COLUMN" -> its generator
    std::unique_ptr<class TEmendasCalendarioBanco> m_emendasCalendario;
    // DescontoServicos and DescontoVendas (DMPrincipalServicos.cpp): bVendas takes CM_DESC_VND.
    int descontoAutorizado(bool bVendas, double dPorc);

    IMensagens& m_msg;
    QString m_idConexao;
    // The files this module made, by path, still without forced writes until their schema
    // scripts ran (a new database's many small commits would each wait for the disk).
    QHash<QString, QString> m_semEscritasForcadas; // path -> name the engine opens it by
    // The main database this module made: its header gets the cache with the forced writes.
    QString m_cacheAoFim;
    QString m_principalDoModelo; // path of a main database just copied from the model
    bool m_bCEPSemServico = false; // the last PesquisaCEP could use no service and said so
};
