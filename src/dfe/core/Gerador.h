#pragma once
// The one writer of the fiscal XML texts: groups and typed fields, each formatted by its type and
// checked against its sizes and occurrence; a rule that fails adds a line to ListaDeAlertas and
// the element is still written. Beside the XML it can fill a fixed-layout TXT rendering from
// layout lines given by the caller. Output texts are 8-bit, in Windows-1252.
#include "dfe/core/Enumeracoes.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

// The field types and save formats come from the fiscal code catalogue; every writer and reader
// names them without the catalogue's namespace.
using zvConversao::TpcnFormatoGravacao;
using zvConversao::TpcnTipoCampo;

struct TGeradorOpcoes {
    bool SomenteValidar = false; // rules and alerts only: no group or field is written
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QChar DecimalChar = QLatin1Char('.');
};

class TGerador {
public:
    QByteArray ArquivoFormatoXML;
    QByteArray ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString FTagNivel;
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;
    QString FIgnorarTagNivel;
    QString FIgnorarTagIdentacao;
    int NivelIdentacao = 0;

    // A start tag, or an end tag when TAG begins with "/"; TAG may carry attributes and may end
    // with "/" for a self-closed element.
    void wGrupo(const QString& TAG, const QString& ID = {}, bool Identar = true);
    // The same with an ASCII tag and ID of a writer's own table.
    void wGrupo(const char* TAG, const char* ID = "", bool Identar = true);
    // Values: text, integer, floating point, QDate / QDateTime / QTime or days since 1899-12-30
    // (0 and an invalid date mean no date), Boolean.
    void wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                int ocorrencias, const QVariant& valor, const QString& Descricao = {},
                bool ParseTextoXML = true, const QString& Atributo = {});
    // The same for a writer's own table of fields: ID and TAG in ASCII, the description in UTF-8,
    // none of them made into text unless an alert or the TXT rendering needs it.
    void wCampo(TpcnTipoCampo Tipo, const char* ID, const char* TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const char* Descricao, bool ParseTextoXML = true);
    void wGrupoNFSe(const QString& TAG, const QString& ID = {}, bool Identar = true);
    void wCampoNFSe(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                    int ocorrencias, const QVariant& valor, const QString& Descricao = {},
                    bool ParseTextoXML = true, const QString& Atributo = {});
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    void wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio);
    void wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta);
    void wTexto(const QString& Texto);

    void gtNivel(const QString& ID);
    void gtCampo(const QString& Tag, const QString& ConteudoProcessado);
    void gtAjustarRegistros(const QString& ID);

    // The XML or the TXT text as one line of a text file; a file that cannot be written raises.
    bool SalvarArquivo(const QString& CaminhoArquivo,
                       TpcnFormatoGravacao FormatoGravacao = TpcnFormatoGravacao::fgXML) const;

private:
    // A field's description: a text, or a UTF-8 literal read only when an alert needs it.
    struct TDescricao {
        const QString* texto = nullptr;
        const char* literal = nullptr;
        QString Texto() const;
    };
    // An ignore list as last split.
    struct TListaLida {
        QString texto;
        QStringList itens;
    };
    template <typename V>
    void grupo(V TAG, V ID, bool Identar);
    template <typename V>
    bool naLista(V tag, const QString& lista, TListaLida& lida);
    TListaLida m_nivelLido, m_identacaoLida;
    void campo(TpcnTipoCampo Tipo, QAnyStringView ID, QAnyStringView TAG, int min, int max, int ocorrencias,
               const QVariant& valor, const TDescricao& Descricao, bool ParseTextoXML, QAnyStringView Atributo);
    // Text and line endings go straight into ArquivoFormatoXML, in the code page.
    void acrescenta(QAnyStringView texto);
    // antes TAG [" " atributo] fim, in one growth of the buffer when the names are ASCII (antes and
    // fim are literals: their sizes are known where they are written, not measured at each tag).
    void escreveTag(QByteArrayView antes, QAnyStringView TAG, QAnyStringView atributo, QByteArrayView fim);
    void iniciaLinha();
    void terminaLinha();
    void escreve(const QString& texto);
    void wCampoDocumento(const QString& ID, const QString& numero, int cPais, bool obrigatorio, const QString& tag,
                         int tamanho, const QString& descricao, bool (*valido)(const QString&));
    QString recuo() const;
};
