#!/usr/bin/env python3
"""Gera os ficheiros de locais de dados iniciais do QMB a partir das listas CSV.

Escreve em data/ (ou na pasta dada com --saida):
    paises.dat     (tabela pais)
    distrito.dat   (tabela distrito)
    concelho.dat   (tabela concelho)
    freguesia.dat  (tabela paroquia; freguesias anteriores a 2013)

Entrada: pasta com paises.csv, distritos.csv, concelhos.csv e freguesias.csv
(UTF-8, separador ";", uma linha de cabeçalho). Por omissão:
../shared/data/places, relativo à raiz do repositório.

Formato de saída: Windows-1252, fim de linha CRLF, cabeçalho na linha 1,
valores separados por ";" sem aspas, sem linhas em branco.

Uso: python3 data/tools/gerar_locais.py [PASTA_CSV] [--saida PASTA]
"""

import argparse
import csv
import sys
import unicodedata
from pathlib import Path

RAIZ = Path(__file__).resolve().parents[2]
PASTA_CSV = RAIZ.parent / "shared" / "data" / "places"
PASTA_SAIDA = RAIZ / "data"

PAIS_PRIORITARIO = "PT"
PAIS_DISTRITOS = "PT"

# Nomes que tiveram de ser transliterados para caberem em Windows-1252.
transliterados = []


def para_cp1252(texto):
    """Devolve o texto tal como é, se couber em cp1252; senão translitera
    só os caracteres que não cabem (tira-lhes os diacríticos)."""
    try:
        texto.encode("cp1252")
        return texto
    except UnicodeEncodeError:
        pass
    saida = []
    for c in texto:
        try:
            c.encode("cp1252")
            saida.append(c)
        except UnicodeEncodeError:
            base = "".join(
                d for d in unicodedata.normalize("NFKD", c)
                if not unicodedata.combining(d)
            )
            try:
                base.encode("cp1252")
            except UnicodeEncodeError:
                base = "?"
            saida.append(base)
    novo = "".join(saida)
    transliterados.append((texto, novo))
    return novo


def valor(texto, ficheiro, linha):
    texto = unicodedata.normalize("NFC", texto.strip())
    if ";" in texto or "*" in texto or "\r" in texto or "\n" in texto:
        sys.exit(f"{ficheiro}:{linha}: valor inválido: {texto!r}")
    return para_cp1252(texto)


def ler_csv(pasta, nome, colunas):
    caminho = pasta / nome
    with open(caminho, encoding="utf-8-sig", newline="") as f:
        leitor = csv.reader(f, delimiter=";", quoting=csv.QUOTE_NONE)
        cabecalho = next(leitor)
        try:
            indices = [cabecalho.index(c) for c in colunas]
        except ValueError:
            sys.exit(f"{caminho}: cabeçalho inesperado: {cabecalho}")
        linhas = []
        for n, campos in enumerate(leitor, start=2):
            if not campos or all(not c.strip() for c in campos):
                continue
            if len(campos) != len(cabecalho):
                sys.exit(f"{caminho}:{n}: número de campos errado")
            linhas.append([valor(campos[i], nome, n) for i in indices])
    return linhas


def escrever_dat(pasta, nome, cabecalho, linhas):
    vistos = set()
    for l in linhas:
        if len(l) != len(cabecalho):
            sys.exit(f"{nome}: linha com número de campos errado: {l}")
        if l[0] in vistos:
            sys.exit(f"{nome}: código repetido: {l[0]}")
        vistos.add(l[0])
    texto = "".join(";".join(l) + "\r\n" for l in [cabecalho] + linhas)
    (pasta / nome).write_bytes(texto.encode("cp1252"))
    print(f"{nome}: {len(linhas)} linhas")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("pasta", nargs="?", default=str(PASTA_CSV),
                    help="pasta com os CSV (omissão: %(default)s)")
    ap.add_argument("--saida", default=str(PASTA_SAIDA),
                    help="pasta onde escrever os .dat (omissão: %(default)s)")
    args = ap.parse_args()
    pasta = Path(args.pasta)
    saida = Path(args.saida)
    saida.mkdir(parents=True, exist_ok=True)

    # Países (ISO 3166-1 alfa-2, nomes em português)
    paises = ler_csv(pasta, "paises.csv", ["codpais", "nome"])
    linhas = [[cod.upper(), nome, "", "1" if cod.upper() == PAIS_PRIORITARIO else "0"]
              for cod, nome in paises]
    linhas.sort(key=lambda l: l[0])
    if PAIS_PRIORITARIO not in {l[0] for l in linhas}:
        sys.exit(f"paises.csv: falta o país {PAIS_PRIORITARIO}")
    escrever_dat(saida, "paises.dat",
                 ["codpais", "nomepais", "obs", "prioridade"], linhas)

    # Distritos
    distritos = ler_csv(pasta, "distritos.csv", ["coddistrito", "nome"])
    cod_distritos = {c for c, _ in distritos}
    linhas = sorted([[c, n, PAIS_DISTRITOS, "", "0"] for c, n in distritos])
    escrever_dat(saida, "distrito.dat",
                 ["coddistrito", "nomedistrito", "codpais", "obs", "prioridade"],
                 linhas)

    # Concelhos
    concelhos = ler_csv(pasta, "concelhos.csv", ["codconcelho", "nome", "coddistrito"])
    cod_concelhos = set()
    linhas = []
    for c, n, d in concelhos:
        if d not in cod_distritos:
            sys.exit(f"concelhos.csv: distrito {d} do concelho {c} não existe")
        cod_concelhos.add(c)
        linhas.append([c, n, d, "", "0"])
    linhas.sort()
    escrever_dat(saida, "concelho.dat",
                 ["codconcelho", "nomeconcelho", "coddistrito", "obs", "prioridade"],
                 linhas)

    # Freguesias (mapa anterior a 2013)
    freguesias = ler_csv(pasta, "freguesias.csv", ["codfreguesia", "nome", "codconcelho"])
    linhas = []
    for c, n, k in freguesias:
        if k not in cod_concelhos:
            sys.exit(f"freguesias.csv: concelho {k} da freguesia {c} não existe")
        linhas.append([c, n, k, "", "0"])
    linhas.sort()
    escrever_dat(saida, "freguesia.dat",
                 ["codparoquia", "nomeparoquia", "codconcelho", "obs", "prioridade"],
                 linhas)

    for antes, depois in transliterados:
        print(f"aviso: transliterado {antes!r} -> {depois!r}", file=sys.stderr)


if __name__ == "__main__":
    main()
